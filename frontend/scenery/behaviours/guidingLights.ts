import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { strokeGlows } from './strokeGlows';

/** The point at share k (0 to 1) along a list of points, by index. */
export function alongPoints(points: readonly { x: number; y: number }[], k: number): { x: number; y: number } {
  const at = Math.min(1, Math.max(0, k)) * (points.length - 1);
  const i = Math.floor(at);
  const a = points[i]!;
  const b = points[Math.min(points.length - 1, i + 1)]!;
  const f = at - i;
  return { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f };
}

export const guidingLights: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('guiding-lights', given);
  const u = m.unit;
  const target = { x: o.x * m.width + o.dx * u, y: o.y * m.height + o.dy * u };
  return strokeGlows(geometry, (s, t, reduced, glows, cores) => {
    for (let k = 0; k < 3; k += 1) {
      const c = reduced ? 0.2 + 0.28 * k : (0.045 * t + (s.seed % 97) / 97 + k / 3) % 1;
      const run = alongPoints(s.points, c / 0.7);
      let { x, y } = run;
      if (c > 0.7) {
        const end = s.points.at(-1)!;
        const f = (c - 0.7) / 0.3;
        x = end.x + (target.x - end.x) * f;
        y = end.y + (target.y - end.y) * f;
      }
      y -= 2 * u * Math.sin(c * Math.PI);
      glows.place(x, y, 3 * u, 3 * u, 0.07 * s.strength, 0xffdca0);
      glows.place(x, y, 1.1 * u, 1.1 * u, 0.23 * s.strength, 0xffdd9b);
      cores.circle(x, y, 0.16 * u).fill({ color: 0xfff3c4, alpha: 0.9 });
    }
  });
};

import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const turquoiseCap = 60;
/** A nugget grows over this, ms. */
export const nuggetGrowMs = 380;

/** A vein of the matrix web: points in shares of the nugget's radius, before its turn. */
export type Vein = readonly { readonly x: number; readonly y: number }[];

export interface TurquoiseNugget {
  readonly x: number;
  readonly y: number;
  /** The outline's eleven radius factors. */
  readonly shape: readonly number[];
  readonly web: readonly Vein[];
  /** px */
  readonly r: number;
  readonly turn: number;
  readonly tone: number;
  /** px along the stroke. */
  readonly distance: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Waxy nuggets with a dark matrix web, one every 17 to 39 px. */
export function turquoiseLayout(stroke: MineralStroke): TurquoiseNugget[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const nuggets: TurquoiseNugget[] = [];
  for (const s of samplesEvery(stroke, (q) => 17 + 22 * q.speed)) {
    if (nuggets.length >= turquoiseCap) break;
    const raw = Array.from({ length: 11 }, () => 0.84 + 0.26 * rnd());
    const shape = raw.map((f, j) => (raw[(j + 10) % 11]! + 2 * f + raw[(j + 1) % 11]!) / 4);
    const web: Vein[] = [];
    const veins = 3 + Math.floor(3 * rnd());
    for (let v = 0; v < veins; v += 1) {
      let heading = tau * rnd();
      let x = (rnd() - 0.5) * 1.1;
      let y = (rnd() - 0.5) * 1.1;
      const points = [{ x, y }];
      const steps = 3 + Math.floor(3 * rnd());
      for (let k = 0; k < steps; k += 1) {
        heading += (rnd() - 0.5) * 2;
        x += Math.cos(heading) * (0.2 + 0.2 * rnd());
        y += Math.sin(heading) * (0.2 + 0.2 * rnd());
        const d = Math.hypot(x, y);
        if (d > 0.78) {
          x *= 0.78 / d;
          y *= 0.78 / d;
        }
        points.push({ x, y });
      }
      web.push(points);
    }
    const r = (6 + 4 * s.pressure + 3 * (1 - s.speed) + 2.5 * rnd()) * (single ? 1.7 : 1);
    const turn = tau * rnd();
    const tone = toneOf(rnd);
    const phase = tau * rnd();
    nuggets.push({ x: s.x, y: s.y, shape, web, r, turn, tone, distance: s.distance, phase, bornAt: s.time + 60 });
  }
  return nuggets;
}

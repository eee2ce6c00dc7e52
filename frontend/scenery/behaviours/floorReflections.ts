import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { kindColour } from './kindColour';
import { polyline } from './polyline';
import { ReflectionTraces } from './reflectionTrace';

export const floorReflections: BehaviourFactory = (given, m) => {
  const o = optionsOf('floor-reflections', given);
  const { width: W, height: H } = m;
  const horizon = o.horizon * H;
  const node = new Container();
  const drawn = new Graphics();
  node.addChild(drawn);
  const traces = new ReflectionTraces();
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      drawn.clear();
      for (const trace of traces.update(worldTime, reduced, strokes)) {
        const colour = kindColour(trace.stroke);
        const p = Math.max(trace.bottom, horizon);
        const flat: number[] = [];
        for (const s of trace.samples) {
          const y = p + (p - s.y) * 0.62;
          flat.push(s.x + 2 * Math.sin(0.12 * y + 0.8 * t), y);
        }
        if (flat.length === 2) flat.push(flat[0]! + 0.5, flat[1]!);
        const cap = { cap: 'round', join: 'round' } as const;
        polyline(drawn, flat).stroke({ color: colour, width: 14, alpha: 0.05 * trace.arrival, ...cap });
        polyline(drawn, flat).stroke({ color: colour, width: 4, alpha: 0.16 * trace.arrival, ...cap });
        const seed = trace.stroke.seed;
        const wide = trace.bounds.right - trace.bounds.left;
        const R = Math.min(0.16 * W, Math.max(70, 0.6 * Math.max(60, wide)));
        const ry = Math.max(trace.bottom + 0.04 * H, horizon + 0.05 * H);
        for (let j = 0; j < 2; j += 1) {
          const k = reduced ? 0.35 + 0.4 * j : (t / (7 + (seed % 5)) + (seed % 97) / 97 + j / 2) % 1;
          const alpha = 0.38 * (1 - k) ** 1.4 * trace.arrival * (reduced ? 0.7 : 1);
          const rx = R * (0.15 + 0.85 * k);
          drawn.ellipse(trace.centreX, ry, rx, rx / 5).stroke({ color: colour, width: 1.6, alpha });
        }
      }
    },
  };
};

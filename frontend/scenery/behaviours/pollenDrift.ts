import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { GlowPool } from './GlowPool';
import { StrokeCache } from './StrokeCache';
import { strokeGroups } from './strokeGroups';
import { countOf, isFire, newest } from './strokeKinds';
import { strokeTrace } from './strokeTrace';

export const pollenDrift: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('pollen-drift', given);
  const { width: W, height: H, unit: u } = m;
  const next = seededRandom(o.seed);
  const span = (a: number, b: number) => a + (b - a) * next();
  const count = Math.floor(o.count);
  const motes = Array.from({ length: count }, (_, i) => {
    const dandelion = i < o.seeds;
    return {
      dandelion,
      p: next(),
      rate: span(0.006, 0.018),
      y0: span(0.5, 0.95) * H,
      rise: span(0.04, 0.16) * H,
      bob: span(0.008, 0.028) * H,
      phase: next() * 2 * Math.PI,
      size: dandelion ? span(1.1, 1.9) : span(0.8, 1.9),
    };
  });
  const node = new Container();
  const halos = new GlowPool(node, geometry);
  const drawn = new Graphics();
  node.addChild(drawn);
  const traces = new StrokeCache(strokeTrace);
  const clock = new BehaviourClock();
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      traces.prune(strokes);
      const groups = strokeGroups(strokes);
      const patches = groups.flowers.flatMap((s) => traces.get(s).patch ?? []);
      const colour = countOf(newest(strokes, 20), isFire) >= 2 ? 0xffd890 : 0xfff0a0;
      const speed = 1 + 0.6 * groups.breeze.length;
      halos.begin();
      drawn.clear();
      for (const mote of motes) {
        mote.p = (mote.p + clock.dt * mote.rate * speed) % 1;
        let x = -0.1 * W + 1.2 * W * mote.p;
        let y = mote.y0 - mote.p * mote.rise + mote.bob * Math.sin(22 * mote.p + mote.phase);
        const fade = Math.sin(mote.p * Math.PI) ** 0.6;
        if (mote.dandelion) {
          const r = 0.55 * u * mote.size;
          for (let k = 0; k < 6; k += 1) {
            const a = (k / 6) * 2 * Math.PI - Math.PI / 2;
            drawn.moveTo(x, y).lineTo(x + Math.cos(a) * 2.3 * r, y + Math.sin(a) * 2.3 * r);
          }
          drawn.stroke({ color: 0xffffff, width: 0.6, alpha: 0.7 * fade });
          drawn.circle(x, y, 0.45 * r).fill({ color: 0xfffdf4, alpha: fade });
          continue;
        }
        let q = 0;
        for (const patch of patches) {
          const near = clamp(1 - Math.hypot(patch.x - x, patch.y - y) / (0.22 * W)) ** 2;
          if (near > q) q = near;
          x += (patch.x - x) * 0.45 * near;
          y += (patch.y - y) * 0.45 * near;
        }
        halos.place(x, y, 8.4 * mote.size, 8.4 * mote.size, 0.1 * fade * (1 + q), colour);
        drawn.circle(x, y, mote.size * (1 + 0.5 * q)).fill({ color: colour, alpha: 0.8 * fade });
      }
      halos.end();
    },
  };
};

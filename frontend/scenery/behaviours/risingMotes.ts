import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { GlowPool } from './GlowPool';
import { isFire, newest } from './strokeKinds';
import { middlePoint } from './strokeSamples';

export const risingMotes: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('rising-motes', given);
  const { width: W, height: H } = m;
  const next = seededRandom(o.seed);
  const span = (a: number, b: number) => a + (b - a) * next();
  const motes = Array.from({ length: Math.floor(o.count) }, () => ({
    x: span(o.x0, o.x1) * W,
    y: span(o.y0, o.y1) * H,
    phase: next() * 2 * Math.PI,
    rate: span(o.rate0, o.rate1),
    rise: span(o.rise0, o.rise1) * H,
    size: span(o.size0, o.size1),
  }));
  const node = new Container();
  const halos = new GlowPool(node, geometry);
  const cores = new Graphics();
  node.addChild(cores);
  const clock = new BehaviourClock();
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const recent = o.gather > 0 ? newest(strokes, 14).filter((s) => s.points.length > 0) : [];
      const anyFire = recent.some(isFire);
      const attractors = recent.map((s) => ({ ...middlePoint(s), fire: isFire(s) }));
      halos.begin();
      cores.clear();
      for (const mote of motes) {
        const k = reduced ? 0.4 : (((clock.t * mote.rate + mote.phase) % 1) + 1) % 1;
        let x = mote.x + 16 * Math.sin(9 * k + mote.phase);
        let y = mote.y - k * mote.rise;
        let l = 0;
        let warm = anyFire;
        for (const a of attractors) {
          const q = clamp(1 - Math.hypot(a.x - x, a.y - y) / (0.22 * W)) ** 2;
          x += ((a.x - x) * q) / 2;
          y += ((a.y - y) * q) / 2;
          if (q > l) {
            l = q;
            warm = a.fire || anyFire;
          }
        }
        const colour = warm ? o.warm : o.colour;
        const a = Math.sin(k * Math.PI) * (0.5 + 0.5 * l);
        halos.place(x, y, 9 * mote.size, 9 * mote.size, 0.1 * a, colour);
        cores.circle(x, y, mote.size * (1 + 0.6 * l)).fill({ color: colour, alpha: 0.9 * a });
      }
      halos.end();
    },
  };
};

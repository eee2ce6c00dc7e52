import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { GlowPool } from './GlowPool';
import { isFire, newest } from './strokeKinds';
import { middlePoint } from './strokeSamples';

const petalColours = [0xf7c9d6, 0xfff0b0, 0xd9cdf2];

export const planetLife: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('planet-life', given);
  const radius = o.radius * m.unit;
  const next = seededRandom(o.seed);
  const motes = Array.from({ length: Math.floor(o.count) }, () => ({
    angle: next() * 2 * Math.PI,
    phase: next(),
    rate: 0.03 + 0.035 * next(),
  }));
  const node = new Container();
  node.position.set(o.x * m.width, o.y * m.height);
  const glows = new GlowPool(node, geometry);
  const drawn = new Graphics();
  node.addChild(drawn);
  const clock = new BehaviourClock();
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const t = clock.t;
      glows.begin();
      drawn.clear();
      for (const mote of motes) {
        const k = reduced ? 0.4 : (t * mote.rate + mote.phase) % 1;
        const d = radius * (1.02 + 0.5 * k);
        const x = Math.cos(mote.angle) * d;
        const y = Math.sin(mote.angle) * d;
        const fade = Math.sin(k * Math.PI);
        glows.place(x, y, 0.09 * radius, 0.09 * radius, 0.35 * fade, 0xfff6d4);
        drawn.circle(x, y, 0.012 * radius + 0.6).fill({ color: 0xfffbe6, alpha: 0.9 * fade });
      }
      for (const s of newest(strokes, 24)) {
        if (s.points.length === 0) continue;
        const mid = middlePoint(s);
        const dx = mid.x - node.x;
        const dy = mid.y - node.y;
        if (Math.hypot(dx, dy) > 1.4 * radius) continue;
        const angle = Math.atan2(dy, dx);
        if (isFire(s)) {
          glows.place(Math.cos(angle) * radius, Math.sin(angle) * radius, 0.4 * radius, 0.4 * radius, 0.12 * (0.7 + 0.3 * Math.sin(2.2 * t + s.seed)), 0xffd699);
        } else if (s.material === 'vine' || s.material === 'flowers' || s.material === 'branch') {
          for (let k = 0; k < 3; k += 1) {
            const a = angle + (k - 1) * 0.075;
            const length = radius * (0.05 + 0.012 * ((s.seed + k) % 5));
            const sway = 2 * Math.sin(1.3 * t + k + s.seed);
            const bx = Math.cos(a) * radius;
            const by = Math.sin(a) * radius;
            const tx = Math.cos(a) * (radius + length) - Math.sin(a) * sway;
            const ty = Math.sin(a) * (radius + length) + Math.cos(a) * sway;
            drawn
              .moveTo(bx, by)
              .lineTo(tx, ty)
              .stroke({ color: 0x6fa98c, width: Math.max(1, 0.006 * radius) });
            const petal = Math.max(1.2, 0.018 * radius);
            drawn.circle(tx, ty, petal).fill({ color: petalColours[(s.seed + k) % 3]! });
            drawn.circle(tx, ty, petal * 0.45).fill({ color: 0xf4b04e });
          }
        }
      }
      glows.end();
    },
  };
};

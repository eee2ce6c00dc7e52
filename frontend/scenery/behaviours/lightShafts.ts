import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { countOf, isWater } from './strokeKinds';

const shafts = 8;
const guide = 3;
const sweepEveryS = 57;
/** Width share and opacity of the three nested quads of a shaft. */
const quads = [
  [1, 0.055],
  [0.66, 0.055],
  [0.36, 0.06],
] as const;

export const lightShafts: BehaviourFactory = (given, m) => {
  const o = optionsOf('light-shafts', given);
  const { width: W, height: H, unit: u } = m;
  const top = -0.35 * H;
  const fall = 1.45 * H;
  const slant = 0.3 * H;
  const next = seededRandom(o.seed);
  const node = new Container();
  const beams = Array.from({ length: shafts }, (_, e) => {
    let startX: number;
    let wide: number;
    let bottom: number;
    let base: number;
    if (e === guide) {
      const px = o.x * W - 5 * u;
      const py = o.y * H - o.reach * u;
      startX = px - (slant * (py - top)) / fall;
      wide = 0.06 * 100 * u;
      bottom = 3 * wide;
      base = 1;
    } else {
      startX = W * (-0.5 + 0.26 * e + 0.09 * next());
      wide = (0.018 + 0.03 * next()) * 100 * u;
      bottom = (2.4 + next()) * wide;
      base = 0.55 + 0.45 * next();
    }
    const rate = 0.05 + 0.06 * next();
    const phase = next() * 2 * Math.PI;
    const boost = e === guide ? 1.5 : 1;
    const g = new Graphics();
    for (const [share, alpha] of quads) {
      const a = (wide * share) / 2;
      const b = (bottom * share) / 2;
      g.poly([-a, 0, a, 0, slant + b, fall, slant - b, fall]).fill({ color: 0xfff6d8, alpha: alpha * boost });
    }
    g.position.set(startX, top);
    node.addChild(g);
    return { g, base, rate, phase, across: (startX + slant / 2) / W };
  });
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const w = Math.min(0.3, 0.05 * countOf(strokes, isWater));
      const inSweep = (t % sweepEveryS) - 46;
      const a = inSweep >= 0 ? inSweep / 11 : -Infinity;
      for (const beam of beams) {
        if (reduced) {
          beam.g.alpha = beam.base + 0.3 * w;
          beam.g.rotation = 0;
          continue;
        }
        const sweep = Number.isFinite(a) ? Math.exp(-(((beam.across - (1.8 * a - 0.4)) / 0.2) ** 2)) : 0;
        beam.g.alpha = beam.base * (0.8 + 0.2 * Math.sin(2 * beam.rate * t + beam.phase) + 0.9 * sweep) + 0.3 * w;
        beam.g.rotation = 0.012 * Math.sin(beam.rate * t + beam.phase);
      }
    },
  };
};

import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { mixColour } from '../../creations/drawing/mixColour';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { warmthByCount } from './warmthByCount';

const puffs = 14;

export const bannerCloud: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('banner-cloud', given);
  const i = 1.7 * m.unit;
  const node = new Container();
  node.position.set(o.x * m.width, o.y * m.height);
  const glow = glowSprite(geometry, '255,250,244', 46 * i, 14 * i, 0.45);
  glow.position.set(17 * i, -3 * i);
  const drawn = new Graphics();
  node.addChild(glow, drawn);
  const next = seededRandom(o.seed);
  const grains = Array.from({ length: 18 }, () => ({
    offset: next(),
    size: 0.22 * i * (0.7 + 0.9 * next()),
    spread: (next() - 0.5) * 4 * i,
    rate: 0.02 + 0.02 * next(),
  }));
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const warmth = warmthByCount(strokes.length);
      glow.alpha = 0.45 + 0.2 * warmth;
      const highlight = mixColour(0xffffff, 0xffd6b8, 0.75 * warmth);
      drawn.clear();
      for (let e = 0; e < puffs; e += 1) {
        const n = reduced ? (e + 0.5) / puffs : (0.016 * t + e / puffs) % 1;
        const a = i * (2.2 + 6.5 * Math.sin(n * Math.PI) ** 0.8);
        const x = 40 * i * n + 0.8 * i * Math.sin(2.3 * e);
        const y = -3 * i * n + 0.5 * i * Math.sin(5 * n + e);
        const op = Math.min(1, 8 * n) * (1 - n) ** 0.6;
        const half = a / 2;
        const tall = 0.16 * a;
        drawn.ellipse(x + 0.5 * i, y + 0.5 * i, half, tall).fill({ color: 0xc9d5ea, alpha: 0.7 * op });
        drawn.ellipse(x, y, half, tall).fill({ color: 0xffffff, alpha: 0.92 * op });
        drawn.ellipse(x - 0.12 * a, y - 0.05 * a, 0.62 * half, 0.55 * tall).fill({ color: highlight, alpha: 0.8 * op });
        drawn.ellipse(x, y + 0.3 * tall, 1.1 * a, 0.065 * 0.32 * a).fill({ color: 0xffffff, alpha: 0.5 * op });
      }
      for (const g of grains) {
        const n = reduced ? g.offset : (g.rate * t + g.offset) % 1;
        drawn.circle(44 * i * n, -2 * i * n + g.spread * n, g.size * (1 + n)).fill({ color: 0xffffff, alpha: 0.85 * Math.sin(n * Math.PI) });
      }
    },
  };
};

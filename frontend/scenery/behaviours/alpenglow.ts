import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { peakOutline, peakRows as rows } from './peakOutline';
import { warmthByCount } from './warmthByCount';

export const alpenglow: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('alpenglow', given);
  const { width: W, height: H, unit: u } = m;
  const px = o.x * W;
  const py = o.y * H;
  const { face, lit } = peakOutline(o, m);
  const shape = [...face, ...lit.reverse()].flatMap((p) => [p.x, p.y]);
  const node = new Container();
  const mask = new Graphics().poly(shape).fill({ color: 0xffffff });
  const glowLayer = new Container();
  const g1 = glowSprite(geometry, '255,222,150', 0.34 * 170 * u, 0.3 * 170 * u, 0);
  const g2 = glowSprite(geometry, '255,170,178', 0.9 * 170 * u, 0.42 * H, 0);
  const g3 = glowSprite(geometry, '255,192,160', 1.1 * 170 * u, 0.4 * H, 0);
  glowLayer.addChild(g1, g2, g3);
  glowLayer.mask = mask;
  const next = seededRandom(o.seed);
  const sparkles = Array.from({ length: 16 }, () => {
    const f = 0.05 + 0.9 * next();
    const row = Math.min(rows, Math.round(f * rows));
    const left = face[row]!;
    const right = lit[rows - row]!;
    return {
      x: left.x + (right.x - left.x) * (0.1 + 0.8 * next()),
      y: left.y,
      size: 1.7 * u * (0.28 + 0.3 * next()),
      rate: 0.4 + 0.8 * next(),
      phase: next() * 2 * Math.PI,
    };
  });
  const crosses = new Graphics();
  node.addChild(mask, glowLayer, crosses);
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const s = warmthByCount(strokes.length);
      const c = reduced ? 1 : 0.96 + 0.04 * Math.sin(0.23 * t);
      g1.position.set(px - 10.2 * u, py + H * (0.08 + 0.04 * s));
      g1.alpha = (0.3 + 0.5 * s) * c;
      g2.position.set(px - 17 * u, py + H * (0.14 + 0.2 * s));
      g2.alpha = 0.8 * clamp(1.15 * s - 0.12) * c;
      g3.position.set(px - 20.4 * u, py + H * (0.3 + 0.12 * s));
      g3.alpha = 0.825 * clamp(s - 0.4) * c;
      crosses.clear();
      for (const k of sparkles) {
        const n = reduced ? 0.6 : Math.max(0, Math.sin(k.rate * t + k.phase)) ** 3;
        const alpha = n * (0.45 + 0.45 * s);
        if (alpha < 0.03) continue;
        const arm = 2 * k.size * (1 + n);
        crosses
          .moveTo(k.x - arm, k.y)
          .lineTo(k.x + arm, k.y)
          .moveTo(k.x, k.y - arm)
          .lineTo(k.x, k.y + arm)
          .stroke({ color: 0xfff7e6, width: 1, alpha, cap: 'round' });
      }
    },
  };
};

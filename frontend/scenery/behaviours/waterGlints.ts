import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { StrokeCache } from './StrokeCache';
import { isWater, newest } from './strokeKinds';
import { strokeSamples } from './strokeSamples';

export const waterGlints: BehaviourFactory = (given, m) => {
  const o = optionsOf('water-glints', given);
  const { width: W, height: H } = m;
  const node = new Container();
  const lines = new Graphics();
  node.addChild(lines);
  const glints = new StrokeCache((s) => {
    const next = seededRandom(s.seed + 29);
    const scatter = Array.from({ length: 14 }, () => ({ a: next() - 0.5, b: next(), c: next() }));
    const samples = strokeSamples(s, 10);
    return scatter.map(({ a, b, c }, j) => {
      const p = samples[j % samples.length]!;
      return {
        x: p.x + 0.14 * W * a,
        y: Math.max(p.y + 0.015 * H + (b - 0.35) * 0.09 * H, o.horizon * H + 0.03 * H),
        half: 10 + 24 * c,
        c,
      };
    });
  });
  return {
    node,
    update(worldTime, reduced, strokes) {
      glints.prune(strokes);
      lines.clear();
      for (const s of newest(strokes, 24)) {
        if (!isWater(s) || s.points.length === 0) continue;
        const base = clamp(s.points.length / 14) * 0.9;
        glints.get(s).forEach((g, j) => {
          const shine = reduced ? 0.8 : 0.3 + 0.7 * Math.sin(worldTime * (1.2 + g.c) + 2.1 * j) ** 2;
          lines
            .moveTo(g.x - g.half, g.y)
            .lineTo(g.x + g.half, g.y)
            .stroke({ color: 0xffffff, width: 2, alpha: base * shine, cap: 'round' });
        });
      }
    },
  };
};

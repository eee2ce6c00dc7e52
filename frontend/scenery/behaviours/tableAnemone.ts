import { Container, Graphics } from 'pixi.js';
import { mixColour } from '../../creations/drawing/mixColour';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { coralHues } from './coralKit';
import { GlowPool } from './GlowPool';

const tentacles = 13;

export const tableAnemone: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('table-anemone', given);
  const size = o.size * m.unit;
  const hue = coralHues[3]![0];
  const node = new Container();
  node.position.set(o.x * m.width, o.y * m.height);
  const still = new Graphics()
    .ellipse(0, 0.05 * size, 0.9 * size, 0.18 * size)
    .fill({ color: 0x9a4e74, alpha: 0.22 })
    .poly([-0.2 * size, 0, 0.2 * size, 0, 0.14 * size, -0.5 * size, -0.14 * size, -0.5 * size])
    .fill({ color: hue.dark });
  const arms = new Graphics();
  const glowLayer = new Container();
  const glows = new GlowPool(glowLayer, geometry);
  node.addChild(still, arms, glowLayer);
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const c = 0.35 + Math.min(0.65, 0.08 * strokes.length);
      arms.clear();
      glows.begin();
      for (let e = 0; e < tentacles; e += 1) {
        const f = e - (tentacles - 1) / 2;
        const a = -Math.PI / 2 + (f / 6) * 1.15 + (reduced ? 0 : 0.12 * Math.sin(0.8 * t + o.phase + 0.6 * e));
        const length = size * (0.9 + 0.25 * Math.cos(0.9 * f));
        const root = { x: 0, y: -0.5 * size };
        const tip = { x: root.x + Math.cos(a) * length, y: root.y + Math.sin(a) * length };
        arms
          .moveTo(root.x, root.y)
          .quadraticCurveTo(root.x + Math.cos(a + 0.25) * length * 0.55, root.y + Math.sin(a + 0.25) * length * 0.55, tip.x, tip.y)
          .stroke({ color: e % 2 === 0 ? hue.body : hue.light, width: Math.max(1, 0.14 * size), cap: 'round' });
        glows.place(tip.x, tip.y, 0.5 * size, 0.5 * size, 0.16 * c, 0xfff1d0);
        arms.circle(tip.x, tip.y, Math.max(1, 0.07 * size)).fill({ color: mixColour(hue.tip, 0xfff1c0, clamp(0.5 * c)) });
      }
      glows.end();
    },
  };
};

import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';

export const soaringBird: BehaviourFactory = (given, m) => {
  const o = optionsOf('soaring-bird', given);
  const { width: W, height: H } = m;
  const size = o.size * m.unit;
  const node = new Container();
  const bird = new Graphics();
  node.addChild(bird);
  return {
    node,
    update(worldTime, reduced) {
      const r = reduced ? o.phase : o.phase + o.rate * worldTime;
      const t = worldTime;
      const c = reduced ? 0.3 : 0.3 + 0.25 * Math.sin(0.8 * t + 3 * o.phase) * (Math.sin(0.13 * t + o.phase) > 0 ? 1 : 0.2);
      const x = o.x * W + o.rx * W * Math.cos(r);
      const y = o.y * H + o.ry * H * Math.sin(o.wobble * r);
      const reach = 1.5 * size;
      bird
        .clear()
        .moveTo(x - reach, y - c * reach)
        .quadraticCurveTo(x - reach * 0.45, y - reach * (0.2 + c * 0.6), x, y)
        .quadraticCurveTo(x + reach * 0.45, y - reach * (0.2 + c * 0.6), x + reach, y - c * reach)
        .stroke({ color: o.colour, width: Math.max(1.2, 0.16 * size), alpha: 0.72, cap: 'round', join: 'round' });
    },
  };
};

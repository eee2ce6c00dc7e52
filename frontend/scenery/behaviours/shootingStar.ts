import { Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { passingShape } from './passingShape';

export const shootingStar: BehaviourFactory = (given, m) => {
  const o = optionsOf('shooting-star', given);
  const { width: W, height: H } = m;
  // Drawn once with the head at the origin; a pass only moves and fades it.
  const star = new Graphics()
    .moveTo(0, 0)
    .lineTo(70, -(H / W) * 70.4)
    .stroke({ color: 0xffffff, width: 1.6, cap: 'round' })
    .circle(0, 0, 1.8)
    .fill({ color: 0xffffff });
  return passingShape(star, o.every, o.lasts, (c, s) => {
    star.position.set(W * (0.45 + ((37 * c) % 50) / 100) - 0.28 * W * s, H * (0.06 + ((53 * c) % 20) / 100) + 0.2 * H * s);
    star.alpha = 0.7 * Math.sin(s * Math.PI);
  });
};

import { Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { passingShape } from './passingShape';

const colour = 0x59658a;

export const eagle: BehaviourFactory = (given, m) => {
  const o = optionsOf('eagle', given);
  const { width: W, height: H } = m;
  const i = 1.7 * m.unit;
  const half = 2.6 * i;
  const bird = new Graphics();
  return passingShape(bird, o.every, o.lasts, (p, c) => {
    const rightward = p % 2 === 1;
    const x = -0.15 * W + 1.3 * W * (rightward ? c : 1 - c);
    const y = H * (o.y + ((17 * p) % 9) / 100) + 0.016 * H * Math.sin(9.4 * c) - 0.03 * H * c;
    const flex = 0.14 * half * Math.sin(9.4 * c + 1.5);
    bird.position.set(x, y);
    bird.scale.x = rightward ? 1 : -1;
    bird.alpha = 0.8 * Math.sin(c * Math.PI) ** 0.6;
    // Facing +x: head ahead, tail behind, wings spread across.
    bird
      .clear()
      .moveTo(-half, -flex)
      .quadraticCurveTo(-0.5 * half, -0.18 * half - flex * 0.5, -0.1 * half, -0.04 * half)
      .lineTo(0.1 * half, -0.04 * half)
      .quadraticCurveTo(0.5 * half, -0.18 * half - flex * 0.5, half, -flex)
      .quadraticCurveTo(0.5 * half, 0.02 * half, 0.12 * half, 0.06 * half)
      .lineTo(-0.12 * half, 0.06 * half)
      .quadraticCurveTo(-0.5 * half, 0.02 * half, -half, -flex)
      .fill({ color: colour })
      .ellipse(0.05 * half, 0.01 * half, 0.34 * half, 0.07 * half)
      .fill({ color: colour })
      .circle(0.38 * half, -0.02 * half, 0.06 * half)
      .fill({ color: colour })
      .poly([-0.28 * half, 0, -0.48 * half, -0.06 * half, -0.48 * half, 0.08 * half])
      .fill({ color: colour });
  });
};

import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';

const bubbles = 6;

export const bubbleVent: BehaviourFactory = (given, m) => {
  const o = optionsOf('bubble-vent', given);
  const { width: W, height: H } = m;
  // One bubble of radius 1: a ring with a highlight, shared and scaled.
  const shape = new GraphicsContext()
    .circle(0, 0, 1)
    .fill({ color: 0xffffff, alpha: 0.12 })
    .stroke({ color: 0xffffff, width: 0.16, alpha: 0.8 })
    .circle(-0.35, -0.38, 0.26)
    .fill({ color: 0xffffff, alpha: 0.9 });
  const node = new Container();
  const sprites = Array.from({ length: bubbles }, () => node.addChild(new Graphics(shape)));
  return {
    node,
    update(worldTime, reduced) {
      sprites.forEach((bubble, i) => {
        const a = reduced ? (i + 0.5) / bubbles : (((o.rate * worldTime + o.phase + i / bubbles) % 1) + 1) % 1;
        bubble.position.set(o.x * W + (3 + 8 * a) * Math.sin(9 * a + 2 * i), o.y * H - a * o.rise * H);
        bubble.scale.set(((1.8 + 3.2 * a) * 2.4) / 2);
        const alpha = Math.sin(a * Math.PI) ** 0.7;
        bubble.alpha = alpha;
        bubble.visible = alpha > 0.02;
      });
    },
    destroy() {
      shape.destroy();
    },
  };
};

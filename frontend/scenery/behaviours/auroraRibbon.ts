import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';

const passes = [
  [84, 0.03],
  [46, 0.045],
  [20, 0.07],
  [7, 0.1],
] as const;

export const auroraRibbon: BehaviourFactory = (given, m) => {
  const o = optionsOf('aurora-ribbon', given);
  const { width: W, height: H } = m;
  const k = (2 * Math.PI) / (o.length * W);
  const node = new Container();
  const ribbon = new Graphics();
  node.addChild(ribbon);
  let drawnAt = NaN;
  const draw = (t: number) => {
    ribbon.clear();
    for (const [width, alpha] of passes) {
      for (let x = -0.6 * W; x <= 1.6 * W; x += 26) {
        const y = H * o.base + o.amp * H * Math.sin(k * x + o.rate * t + o.phase) + 0.3 * o.amp * H * Math.sin(2.3 * k * x - 0.7 * o.rate * t + 2 * o.phase);
        if (x === -0.6 * W) ribbon.moveTo(x, y);
        else ribbon.lineTo(x, y);
      }
      ribbon.stroke({ color: o.colour, width, alpha: alpha * o.alpha, join: 'round', cap: 'round' });
    }
  };
  return {
    node,
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      if (t !== drawnAt) draw(t);
      drawnAt = t;
    },
  };
};

import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';

/** Two quadratic wing strokes from (x, y), tips raised by `lift` px. */
export function wings(g: Graphics, x: number, y: number, reach: number, lift: number): Graphics {
  return g
    .moveTo(x - reach, y - lift)
    .quadraticCurveTo(x - reach / 2, y - lift / 2 - reach * 0.35, x, y)
    .quadraticCurveTo(x + reach / 2, y - lift / 2 - reach * 0.35, x + reach, y - lift);
}

export const birdFlock: BehaviourFactory = (given, m) => {
  const o = optionsOf('bird-flock', given);
  const { width: W, height: H } = m;
  const count = Math.floor(o.count);
  const node = new Container();
  const birds = new Graphics();
  node.addChild(birds);
  return {
    node,
    update(worldTime, reduced) {
      birds.clear();
      const d = Math.floor(worldTime / o.every);
      const share = (worldTime - d * o.every) / o.lasts;
      if (reduced || share < 0 || share >= 1) return;
      const p = (count - 1) / 2;
      const line = H * (o.high + ((29 * d) % 14) / 100);
      for (let n = 0; n < count; n += 1) {
        const x = -0.1 * W + 1.2 * W * share - 26 * Math.abs(n - p) - 8 * n;
        const y = line + 14 * Math.abs(n - p) + 5 * Math.sin(8 * share + n);
        wings(birds, x, y, 9, 6 * Math.sin(6.5 * worldTime + 1.3 * n));
      }
      birds.stroke({ color: o.colour, width: 1.4, alpha: 0.75 * Math.sin(share * Math.PI), cap: 'round', join: 'round' });
    },
  };
};

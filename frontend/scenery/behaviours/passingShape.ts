import { Container, type Graphics } from 'pixi.js';
import type { SceneBehaviour } from '../SceneBehaviour';

/**
 * A shape that passes now and then: shown for `lasts` of every `every` s of world
 * time, never with reduced motion, and placed by `place` with the pass's number
 * and the share of it gone (0 to 1).
 */
export function passingShape(shape: Graphics, every: number, lasts: number, place: (pass: number, share: number) => void): SceneBehaviour {
  const node = new Container();
  shape.visible = false;
  node.addChild(shape);
  return {
    node,
    update(worldTime, reduced) {
      const pass = Math.floor(worldTime / every);
      const share = (worldTime - pass * every) / lasts;
      shape.visible = !reduced && share >= 0 && share < 1;
      if (shape.visible) place(pass, share);
    },
  };
}

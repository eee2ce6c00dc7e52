import { Container, type Graphics } from 'pixi.js';

/**
 * Puts a Graphics that is cleared and drawn again every frame into a render
 * group of its own, above the view's other children: redrawing a shape makes
 * the renderer pack its whole render group again, so on its own it leaves the
 * trees of every stroke in the layer alone, which then only move.
 */
export function redrawnGroup(parent: Container, shape: Graphics): Container {
  const group = new Container({ isRenderGroup: true });
  parent.addChild(group);
  group.addChild(shape);
  return group;
}

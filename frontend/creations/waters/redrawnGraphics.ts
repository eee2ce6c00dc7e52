import { Graphics } from 'pixi.js';

/**
 * A Graphics for shapes redrawn every frame. It is drawn on its own rather
 * than batched: a batched Graphics that changes makes the renderer rebuild
 * the batches of the whole layer, every stroke's shapes with it.
 */
export function redrawnGraphics(): Graphics {
  const g = new Graphics();
  g.context.batchMode = 'no-batch';
  return g;
}

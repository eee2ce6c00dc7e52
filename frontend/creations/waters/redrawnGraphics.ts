import { Graphics } from 'pixi.js';

/**
 * A Graphics for shapes redrawn from frame to frame (moving shapes, a body
 * while it grows). It is drawn on its own rather than batched: a batched
 * Graphics that changes makes the renderer rebuild the batches round it.
 */
export function redrawnGraphics(): Graphics {
  const g = new Graphics();
  g.context.batchMode = 'no-batch';
  return g;
}

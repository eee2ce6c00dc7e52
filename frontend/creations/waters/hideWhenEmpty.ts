import type { Graphics } from 'pixi.js';

/**
 * A Graphics with nothing to show (no shapes, or only a path of one point)
 * still measures as the point (0, 0); hidden, it adds nothing to its view's bounds.
 */
export function hideWhenEmpty(g: Graphics): void {
  const box = g.context.bounds;
  g.visible = box.width > 0 || box.height > 0;
}

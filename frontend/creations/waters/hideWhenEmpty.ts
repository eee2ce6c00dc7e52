import type { Container, Graphics } from 'pixi.js';

/**
 * A Graphics with nothing to show (no shapes, or only a path of one point)
 * still measures as the point (0, 0); hidden, it adds nothing to its view's bounds.
 * `node`: what to hide, the shape itself or the node that holds it alone.
 */
export function hideWhenEmpty(g: Graphics, node: Container = g): void {
  const box = g.context.bounds;
  node.visible = box.width > 0 || box.height > 0;
}

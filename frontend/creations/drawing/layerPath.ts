import type { Container } from 'pixi.js';
import { DrawingLayer } from './DrawingLayer';

/** The container of the drawing layer a view hangs in, the layer its strokes are packed in; none outside every layer. */
export function layerOf(node: Container): Container | undefined {
  return DrawingLayer.of(node)?.host;
}

/** The child of `host` that holds `node`. */
export function topOf(node: Container, host: Container): Container {
  let n = node;
  while (n.parent && n.parent !== host) n = n.parent;
  return n;
}

function moved(n: Container): boolean {
  return n.x !== 0 || n.y !== 0 || n.scale.x !== 1 || n.scale.y !== 1 || n.rotation !== 0 || n.skew.x !== 0 || n.skew.y !== 0 || n.pivot.x !== 0 || n.pivot.y !== 0;
}

/**
 * Whether a view's drawing reaches its layer untouched: no filter or mask on
 * the way, and no move or fade above the view's own container. The view's
 * container may itself fade, and move too when `ownMayMove`.
 */
export function plainPath(node: Container, host: Container, ownMayMove = false): boolean {
  for (let n: Container | null = node; n && n !== host; n = n.parent) {
    if ((n.filters && n.filters.length > 0) || n.mask) return false;
    if (n === node ? !ownMayMove && moved(n) : n.alpha !== 1 || moved(n)) return false;
  }
  return true;
}

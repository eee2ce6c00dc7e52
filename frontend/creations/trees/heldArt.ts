import type { Container } from 'pixi.js';

/** Cached art is drawn at a power of this step of the scale it is seen at, so a zoom redraws it only a few times. */
const resolutionStep = Math.SQRT2;
const mostResolution = 4;

const held = new WeakMap<Container, number>();

/**
 * Whether a node draws inside a filter or a mask: PixiJS 8 draws a cached
 * texture that needs redrawing in the middle of its parent's pass, which
 * breaks a filter's pass, so art there is drawn directly.
 */
function insideEffect(node: Container): boolean {
  for (let n = node.parent; n; n = n.parent) if ((n.filters && n.filters.length > 0) || n.mask) return true;
  return false;
}

/**
 * Keeps the still art of a grown tree as one texture, so that its sway turns
 * a quad rather than every shape of the art; drawn directly again while it
 * grows or inside a filter or a mask.
 */
export function holdArt(art: Container, still: boolean): void {
  const at = held.get(art) ?? 0;
  if (!still || insideEffect(art)) {
    if (at > 0) releaseArt(art);
    return;
  }
  const m = art.worldTransform;
  const density = Math.min(globalThis.devicePixelRatio || 1, 2);
  const wanted = Math.max(1, Math.min(mostResolution, (Math.hypot(m.a, m.b) || 1) * density));
  const resolution = Math.min(mostResolution, resolutionStep ** Math.ceil(Math.log(wanted) / Math.log(resolutionStep) - 1e-9));
  if (resolution === at) return;
  const box = art.getLocalBounds();
  if (box.width <= 0 || box.height <= 0) return;
  held.set(art, resolution);
  art.cacheAsTexture({ resolution, antialias: true });
}

/** Before the art is painted again: drawn directly until it is held again. */
export function releaseArt(art: Container): void {
  if (!held.get(art)) return;
  held.delete(art);
  art.cacheAsTexture(false);
}

import { Graphics, type Container } from 'pixi.js';

/**
 * Whether a grown part whose colours were drawn for wetness `drawn` is drawn
 * again for the wetness `target` it is heading to; its swell follows the
 * eased wetness by scale in between.
 */
export function wetDrawnAgain(drawn: number | undefined, target: number): boolean {
  return drawn === undefined || Math.abs(target - drawn) > 0.004;
}

/**
 * Shears a part drawn upright about its pivot: it is scaled `across`
 * sideways and `up` upwards, and a point `h` px above the pivot moves
 * `lean` x h px to the right.
 */
export function shear(part: Container, across: number, lean: number, up: number): void {
  part.scale.x = across;
  // The matrix column for y is (sin skew.x, cos skew.x) x scale.y; it must be (-lean, up).
  part.skew.x = Math.atan2(-lean, up);
  part.scale.y = Math.hypot(lean, up);
}

/**
 * Moves a part drawn at rest about its pivot so that every point moves `s`
 * px to the right times how far along (ex, ey) it lies: (ex, ey) is the
 * part's reach from its pivot divided by its squared length, so its far end
 * moves by exactly `s`.
 */
export function shiftAlong(part: Container, s: number, ex: number, ey: number): void {
  shear(part, 1 + s * ex, -s * ey, 1);
}

/** A Graphics drawn in the world's px and turned, scaled or sheared about (x, y). */
export function pinnedAt(x: number, y: number): Graphics {
  const g = new Graphics();
  g.pivot.set(x, y);
  g.position.set(x, y);
  return g;
}

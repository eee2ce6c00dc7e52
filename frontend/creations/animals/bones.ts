import { Graphics } from 'pixi.js';

/**
 * A round-capped line of `length` along +x from the origin, drawn once; `placeBone`
 * then lays it between two points by position, rotation and stretch.
 */
export function bone(length: number, width: number, colour: number, alpha = 1): Graphics {
  const g = new Graphics();
  g.moveTo(0, 0).lineTo(length, 0).stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
  return g;
}

/** Lays a bone drawn `length` long from (x0, y0) to (x1, y1). */
export function placeBone(g: Graphics, length: number, x0: number, y0: number, x1: number, y1: number): void {
  g.position.set(x0, y0);
  g.rotation = Math.atan2(y1 - y0, x1 - x0);
  g.scale.set(length > 0 ? Math.hypot(x1 - x0, y1 - y0) / length : 1, 1);
}

/** Sets the shear that moves a shape's points across by `k` times their distance along +x, keeping its scale `s`. */
export function shear(g: { skew: { y: number }; scale: { set(x: number, y: number): void } }, k: number, s = 1): void {
  g.skew.y = Math.atan(k);
  g.scale.set(s * Math.hypot(1, k), s);
}

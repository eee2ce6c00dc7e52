import type { Graphics } from 'pixi.js';

/** Spacing stretch: spacings grow by their own size for every `per` px of stroke beyond `start`. */
export function stretch(distance: number, start: number, per: number): number {
  return 1 + Math.max(0, distance - start) / per;
}

/** Growth ease with overshoot: 1 + 2 (x - 1)^3 + (x - 1)^2. */
export function overshoot(x: number): number {
  return 1 + 2 * (x - 1) ** 3 + (x - 1) ** 2;
}

/** One pass of weights 1, 2, 1 along a list, ends clamped. */
export function smooth121(values: readonly number[]): number[] {
  return values.map((v, i) => (values[Math.max(0, i - 1)]! + 2 * v + values[Math.min(values.length - 1, i + 1)]!) / 4);
}

/**
 * A closed flame from base (x, y) to the tip (tipX, y - height), half-width
 * `w`, its sides pushed by the wobble `wobble`.
 */
export function traceFlame(g: Graphics, x: number, y: number, tipX: number, height: number, w: number, wobble: number): void {
  const d = height;
  g.moveTo(x - w, y);
  g.bezierCurveTo(x - 1.15 * w + 0.5 * wobble, y - 0.35 * d, tipX - 0.55 * w + 0.6 * wobble, y - 0.88 * d, tipX, y - d);
  g.bezierCurveTo(tipX + 0.55 * w + 0.6 * wobble, y - 0.8 * d, x + 1.15 * w + 0.5 * wobble, y - 0.3 * d, x + w, y);
  g.quadraticCurveTo(x, y + 0.55 * w, x - w, y);
  g.closePath();
}

/** A teardrop from (x, y) up to the tip, its sides bowed by two Beziers at `bulge` and `neck` of the width. */
export function traceTeardrop(g: Graphics, x: number, y: number, tipX: number, height: number, w: number, bulge = 1.1, neck = 0.7): void {
  g.moveTo(x - w, y);
  g.bezierCurveTo(x - bulge * w, y - 0.25 * height, tipX - neck * w, y - 0.75 * height, tipX, y - height);
  g.bezierCurveTo(tipX + neck * w, y - 0.75 * height, x + bulge * w, y - 0.25 * height, x + w, y);
  g.quadraticCurveTo(x, y + 0.6 * w, x - w, y);
  g.closePath();
}

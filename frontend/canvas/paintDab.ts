import type { PaintPoint } from '../model/Surface';

/** Screen radius of a touch at brush size 1, pressure 0.5 and zoom 1, px. */
export const touchRadiusPx = 12;
/** Touches of one gesture lie no further apart than this, world px. */
export const touchSpacingPx = 3;
/** Dab coordinates and radii are limited to this many box sizes. */
const dabLimit = 1024;

/** An axis-aligned box in a node's local frame. */
export interface LocalBox {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/** The linear part of a node's inverse global transform: x' = a x + c y, y' = b x + d y. */
export interface InverseLinear {
  readonly a: number;
  readonly b: number;
  readonly c: number;
  readonly d: number;
}

/** Screen radius of a touch, px. */
export function touchRadius(brushSize: number, pressure: number, worldScale: number): number {
  return touchRadiusPx * brushSize * (0.5 + pressure) * worldScale;
}

const limit = (v: number) => Math.max(-dabLimit, Math.min(dabLimit, v));

/**
 * The dab a touch of screen radius `r` leaves on a target, given the touch in
 * the target's local frame; none for an empty box or a degenerate radius.
 */
export function paintDab(localX: number, localY: number, box: LocalBox, inverse: InverseLinear, r: number): PaintPoint | undefined {
  if (!(box.width > 0) || !(box.height > 0)) return undefined;
  const x = limit((localX - box.x) / box.width);
  const y = limit((localY - box.y) / box.height);
  const rx = Math.min(dabLimit, (r * Math.hypot(inverse.a, inverse.c)) / box.width);
  const ry = Math.min(dabLimit, (r * Math.hypot(inverse.b, inverse.d)) / box.height);
  if (!(rx > 0) || !(ry > 0) || !Number.isFinite(x) || !Number.isFinite(y)) return undefined;
  return { x, y, rx, ry };
}

export function sameDab(a: PaintPoint | undefined, b: PaintPoint): boolean {
  return a !== undefined && a.x === b.x && a.y === b.y && a.rx === b.rx && a.ry === b.ry;
}

/** A position of the gesture: world px, screen px relative to the surface, pressure. */
export interface GesturePoint {
  readonly x: number;
  readonly y: number;
  readonly sx: number;
  readonly sy: number;
  readonly pressure: number;
}

/**
 * The touches between the gesture's last position and a new sample (the sample
 * included, the last position not), no more than 3 world px apart.
 */
export function touchesBetween(last: GesturePoint, next: GesturePoint): GesturePoint[] {
  const n = Math.max(1, Math.ceil(Math.hypot(next.x - last.x, next.y - last.y) / touchSpacingPx));
  const out: GesturePoint[] = [];
  for (let k = 1; k <= n; k += 1) {
    const f = k / n;
    out.push({
      x: last.x + (next.x - last.x) * f,
      y: last.y + (next.y - last.y) * f,
      sx: last.sx + (next.sx - last.sx) * f,
      sy: last.sy + (next.sy - last.sy) * f,
      pressure: last.pressure + (next.pressure - last.pressure) * f,
    });
  }
  return out;
}

/** Where a finish touch probes a target: the centre, then 12 points round the rim. */
export function finishProbes(x: number, y: number, r: number): { x: number; y: number }[] {
  const out = [{ x, y }];
  for (let k = 0; k < 12; k += 1) {
    const angle = (k * 30 * Math.PI) / 180;
    out.push({ x: x + Math.cos(angle) * r, y: y + Math.sin(angle) * r });
  }
  return out;
}

/** Whether a disc lies wholly outside a screen rectangle. */
export function discOutside(x: number, y: number, r: number, bounds: { x: number; y: number; width: number; height: number }): boolean {
  return x + r < bounds.x || x - r > bounds.x + bounds.width || y + r < bounds.y || y - r > bounds.y + bounds.height;
}

import type { Graphics } from 'pixi.js';

/**
 * Saves the drawing state and moves the origin to (x, y), turned by
 * `rotation` and scaled, within the current frame; pair with `restore`.
 */
export function at(g: Graphics, x: number, y: number, rotation = 0, sx = 1, sy = sx): void {
  g.save();
  const cos = Math.cos(rotation);
  const sin = Math.sin(rotation);
  // Scaled, then turned, then moved.
  g.context.transform(sx * cos, sx * sin, -sy * sin, sy * cos, x, y);
}

/** An ellipse at (x, y) turned by `rotation`, filled. */
export function ellipse(g: Graphics, x: number, y: number, rx: number, ry: number, rotation: number, colour: number, alpha: number): void {
  if (rotation === 0) {
    g.ellipse(x, y, rx, ry).fill({ color: colour, alpha });
    return;
  }
  at(g, x, y, rotation);
  g.ellipse(0, 0, rx, ry).fill({ color: colour, alpha });
  g.restore();
}

/** A line of `width` in `colour`, round caps. */
export function line(g: Graphics, x0: number, y0: number, x1: number, y1: number, width: number, colour: number, alpha: number): void {
  g.moveTo(x0, y0).lineTo(x1, y1).stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
}

/** A polyline through flat [x, y, x, y ...] coordinates. */
export function polyline(g: Graphics, xy: readonly number[], width: number, colour: number, alpha: number): void {
  g.moveTo(xy[0]!, xy[1]!);
  for (let i = 2; i < xy.length; i += 2) g.lineTo(xy[i]!, xy[i + 1]!);
  g.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
}

/** A filled polygon through flat coordinates. */
export function polygon(g: Graphics, xy: readonly number[], colour: number, alpha: number): void {
  g.poly(xy as number[]).fill({ color: colour, alpha });
}

/**
 * A tapering body along the points (x, y pairs), half-widths per point: down
 * one edge and back up the other.
 */
export function taper(g: Graphics, xy: readonly number[], halfWidths: readonly number[], colour: number, alpha: number): void {
  const n = xy.length / 2;
  const left: number[] = [];
  const right: number[] = [];
  for (let j = 0; j < n; j += 1) {
    const a = Math.max(0, j - 1);
    const b = Math.min(n - 1, j + 1);
    const tx = xy[a * 2]! - xy[b * 2]!;
    const ty = xy[a * 2 + 1]! - xy[b * 2 + 1]!;
    const len = Math.hypot(tx, ty) || 1;
    const w = halfWidths[j]!;
    const nx = (-ty / len) * w;
    const ny = (tx / len) * w;
    left.push(xy[j * 2]! + nx, xy[j * 2 + 1]! + ny);
    right.push(xy[j * 2]! - nx, xy[j * 2 + 1]! - ny);
  }
  for (let j = n - 1; j >= 0; j -= 1) left.push(right[j * 2]!, right[j * 2 + 1]!);
  g.poly(left).fill({ color: colour, alpha });
}

/** A four-point star of radius r at (x, y). */
export function star(g: Graphics, x: number, y: number, r: number, colour: number, alpha: number): void {
  const k = r * 0.3;
  g.poly([x, y - r, x + k, y - k, x + r, y, x + k, y + k, x, y + r, x - k, y + k, x - r, y, x - k, y - k]).fill({ color: colour, alpha });
}

/** A paw print pointing along `angle`: a pad and four toes, `size` px long. */
export function pawPrint(g: Graphics, x: number, y: number, angle: number, size: number, colour: number, alpha: number): void {
  const k = size / 6;
  at(g, x, y, angle, k, k);
  g.ellipse(0, 0, 1.9, 1.6);
  for (const [tx, ty] of [
    [2.6, -1.8],
    [3.2, -0.6],
    [3.2, 0.6],
    [2.6, 1.8],
  ] as const)
    g.circle(tx, ty, 0.8);
  g.fill({ color: colour, alpha });
  g.restore();
}

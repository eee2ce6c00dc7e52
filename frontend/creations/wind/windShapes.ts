import type { Graphics } from 'pixi.js';

/** `passes` rounds of weights 1, 2, 1 along a list; the two ends keep their values. */
export function smoothKeepingEnds(values: readonly number[], passes: number): number[] {
  let out = [...values];
  for (let pass = 0; pass < passes; pass += 1) {
    const before = out;
    out = before.map((v, i) => (i === 0 || i === before.length - 1 ? v : (before[i - 1]! + 2 * v + before[i + 1]!) / 4));
  }
  return out;
}

/**
 * A spiral of `steps` + 1 points round (x, y): `turns` rad from `start`, its
 * radius shrinking from `radius` to `radius` x `inner`, flattened by `squash`.
 */
export function traceSpiral(g: Graphics, x: number, y: number, radius: number, start: number, turns: number, steps: number, inner: number, squash: number): void {
  for (let j = 0; j <= steps; j += 1) {
    const u = j / steps;
    const a = start + turns * u;
    const r = radius * (1 - (1 - inner) * u);
    const px = x + Math.cos(a) * r;
    const py = y + Math.sin(a) * r * squash;
    if (j === 0) g.moveTo(px, py);
    else g.lineTo(px, py);
  }
}

/** A polyline through flat x, y pairs. */
export function tracePolyline(g: Graphics, xy: readonly number[]): void {
  if (xy.length < 2) return;
  g.moveTo(xy[0]!, xy[1]!);
  for (let i = 2; i < xy.length; i += 2) g.lineTo(xy[i]!, xy[i + 1]!);
}

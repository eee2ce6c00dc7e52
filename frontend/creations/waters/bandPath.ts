import type { Graphics } from 'pixi.js';

/** Circle constant of a quarter arc drawn as one cubic Bezier. */
const arcK = 0.55228475;

/** A centre-line point with its unit normal. */
export interface BandPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
}

/**
 * Traces a closed band round a centre line, `offsets[i]` px to each side of
 * point i, with rounded caps (a half circle bulging forward at the end and
 * backward at the start). One point traces a disc of `singleRadius`.
 */
export function traceBand(g: Graphics, points: readonly BandPoint[], offsets: readonly number[], singleRadius?: number): void {
  const n = points.length;
  const first = points[0];
  if (!first) return;
  if (n === 1) {
    g.circle(first.x, first.y, Math.max(0, singleRadius ?? offsets[0] ?? 0));
    return;
  }
  const off = (i: number) => Math.max(0, offsets[i] ?? 0);
  g.moveTo(first.x + first.nx * off(0), first.y + first.ny * off(0));
  for (let i = 1; i < n; i += 1) {
    const p = points[i] as BandPoint;
    g.lineTo(p.x + p.nx * off(i), p.y + p.ny * off(i));
  }
  halfCircle(g, points[n - 1] as BandPoint, off(n - 1), 1);
  for (let i = n - 2; i >= 0; i -= 1) {
    const p = points[i] as BandPoint;
    g.lineTo(p.x - p.nx * off(i), p.y - p.ny * off(i));
  }
  halfCircle(g, first, off(0), -1);
  g.closePath();
}

/** From p + n o round to p - n o (forward = 1) or back again (forward = -1). */
function halfCircle(g: Graphics, p: BandPoint, o: number, forward: 1 | -1): void {
  // Direction of travel: the normal turned back a quarter.
  const tx = p.ny * forward;
  const ty = -p.nx * forward;
  const side = forward;
  const ax = p.x + p.nx * o * side;
  const ay = p.y + p.ny * o * side;
  const mx = p.x + tx * o;
  const my = p.y + ty * o;
  const bx = p.x - p.nx * o * side;
  const by = p.y - p.ny * o * side;
  const k = o * arcK;
  g.bezierCurveTo(ax + tx * k, ay + ty * k, mx + p.nx * side * k, my + p.ny * side * k, mx, my);
  g.bezierCurveTo(mx - p.nx * side * k, my - p.ny * side * k, bx + tx * k, by + ty * k, bx, by);
}

/**
 * Traces a band as the union of a quadrilateral between neighbouring points
 * (offset along the normal of their segment) and a disc at every point, to be
 * filled once at full opacity so overlaps do not darken.
 */
export function traceCoverage(g: Graphics, points: readonly { readonly x: number; readonly y: number }[], offsets: readonly number[]): void {
  for (let i = 0; i < points.length; i += 1) {
    const p = points[i] as { x: number; y: number };
    const o = Math.max(0, offsets[i] ?? 0);
    if (o > 0) g.circle(p.x, p.y, o);
    const q = points[i + 1];
    if (!q) continue;
    const dx = q.x - p.x;
    const dy = q.y - p.y;
    const length = Math.hypot(dx, dy);
    if (length === 0) continue;
    const nx = -dy / length;
    const ny = dx / length;
    const oq = Math.max(0, offsets[i + 1] ?? 0);
    g.poly([p.x + nx * o, p.y + ny * o, q.x + nx * oq, q.y + ny * oq, q.x - nx * oq, q.y - ny * oq, p.x - nx * o, p.y - ny * o]);
  }
}

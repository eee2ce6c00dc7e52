import type { Graphics } from 'pixi.js';

/** A point of a band: its place and its unit normal. */
export interface BandPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
}

/**
 * Traces a closed band along `points`, `left(i)` px out along the normal on
 * one side and `right(i)` px on the other; `lift(i)` raises both sides, px.
 */
export function traceBand(
  g: Graphics,
  points: readonly BandPoint[],
  left: (i: number) => number,
  right: (i: number) => number,
  lift: (i: number) => number = () => 0,
  from = 0,
  to = points.length,
  caps = 0,
): boolean {
  if (to - from < 2) return false;
  const flat: number[] = [];
  // A half-round cap of `caps` points round the end at index i, from one side to the other.
  const cap = (i: number, forward: number) => {
    const p = points[i]!;
    const l = left(i);
    const r = right(i);
    for (let k = 1; k <= caps; k += 1) {
      const a = (Math.PI * k) / (caps + 1);
      const across = Math.cos(a) * (forward > 0 ? (a < Math.PI / 2 ? l : r) : a < Math.PI / 2 ? r : l) * forward;
      const along = Math.sin(a) * ((l + r) / 2) * forward;
      flat.push(p.x + p.nx * across + p.ny * along, p.y + p.ny * across - p.nx * along - lift(i));
    }
  };
  for (let i = from; i < to; i += 1) {
    const p = points[i]!;
    const l = left(i);
    flat.push(p.x + p.nx * l, p.y + p.ny * l - lift(i));
  }
  if (caps > 0) cap(to - 1, 1);
  for (let i = to - 1; i >= from; i -= 1) {
    const p = points[i]!;
    const r = right(i);
    flat.push(p.x - p.nx * r, p.y - p.ny * r - lift(i));
  }
  if (caps > 0) cap(from, -1);
  g.poly(flat, true);
  return true;
}

/** Traces an open line through points offset `across(i)` px along the normal. */
export function traceLine(g: Graphics, points: readonly BandPoint[], across: (i: number) => number, from = 0, to = points.length, lift: (i: number) => number = () => 0): boolean {
  if (to - from < 2) return false;
  for (let i = from; i < to; i += 1) {
    const p = points[i]!;
    const a = across(i);
    const x = p.x + p.nx * a;
    const y = p.y + p.ny * a - lift(i);
    if (i === from) g.moveTo(x, y);
    else g.lineTo(x, y);
  }
  return true;
}

/** A white cross of half-size `size` px. */
export function drawCross(g: Graphics, x: number, y: number, size: number, width: number, alpha: number, colour = 0xffffff): void {
  g.moveTo(x - size, y)
    .lineTo(x + size, y)
    .moveTo(x, y - size)
    .lineTo(x, y + size);
  g.stroke({ color: colour, width, alpha });
}

/** A polygon of flat x, y pairs scaled by `k` round (cx, cy) and moved by (dx, dy). */
export function scaledPoly(flat: readonly number[], cx: number, cy: number, k: number, dx = 0, dy = 0): number[] {
  const out = new Array<number>(flat.length);
  for (let i = 0; i < flat.length; i += 2) {
    out[i] = cx + (flat[i]! - cx) * k + dx;
    out[i + 1] = cy + (flat[i + 1]! - cy) * k + dy;
  }
  return out;
}

/** Flat x, y pairs of a local outline (unit radii) placed at (x, y), turned by `angle` and scaled by rx, ry. */
export function placeOutline(local: readonly number[], x: number, y: number, rx: number, ry: number, angle: number): number[] {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const out = new Array<number>(local.length);
  for (let i = 0; i < local.length; i += 2) {
    const lx = local[i]! * rx;
    const ly = local[i + 1]! * ry;
    out[i] = x + lx * c - ly * s;
    out[i + 1] = y + lx * s + ly * c;
  }
  return out;
}

/** A closed blob of n points round (x, y) whose radius moves between nine lobe factors, eased. */
export function lobedBlob(x: number, y: number, rx: number, ry: number, angle: number, lobes: readonly number[], n = 28): number[] {
  const out: number[] = [];
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  for (let i = 0; i < n; i += 1) {
    const a = (i / n) * Math.PI * 2;
    const u = (i / n) * lobes.length;
    const i0 = Math.floor(u);
    const f = u - i0;
    const eased = f * f * (3 - 2 * f);
    const k = lobes[i0 % lobes.length]! + (lobes[(i0 + 1) % lobes.length]! - lobes[i0 % lobes.length]!) * eased;
    const ex = Math.cos(a) * rx * k;
    const ey = Math.sin(a) * ry * k;
    out.push(x + ex * c - ey * s, y + ex * s + ey * c);
  }
  return out;
}

/** Maps a piece's own (along, across) px to world px: turned by `angle` round (x, y). */
export function pieceFrame(x: number, y: number, angle: number): (along: number, across: number) => [number, number] {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  return (a, b) => [x + a * c - b * s, y + a * s + b * c];
}

/** Flat world pairs of local (along, across) pairs through a frame, scaled by k round the piece's centre. */
export function framed(frame: (a: number, b: number) => [number, number], local: readonly number[], k = 1): number[] {
  const out: number[] = [];
  for (let i = 0; i < local.length; i += 2) out.push(...frame(local[i]! * k, local[i + 1]! * k));
  return out;
}

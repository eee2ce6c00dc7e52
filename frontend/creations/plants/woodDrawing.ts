import type { Graphics } from 'pixi.js';
import type { Knot } from './woodLayout';

/** A point on a drawn wood line: where it is and how wide. */
export interface Spot {
  x: number;
  y: number;
  w: number;
}

/** Fills `out` with the first `count` spots of a reusable list. */
export function spots(out: Spot[], count: number): Spot[] {
  while (out.length < count) out.push({ x: 0, y: 0, w: 0 });
  return out;
}

/** Each segment stroked on its own at its end's width, round caps and joins. */
export function strokeSegments(g: Graphics, line: readonly Spot[], count: number, colour: number, from = 0): void {
  for (let j = from + 1; j < count; j += 1) {
    const a = line[j - 1]!;
    const b = line[j]!;
    g.moveTo(a.x, a.y).lineTo(b.x, b.y).stroke({ color: colour, width: b.w, cap: 'round', join: 'round' });
  }
}

/** px of line per stretch of a grown limb or root, each stretch kept as one texture. */
const stretchPx = 160;

/**
 * The grown line's segments cut into stretches of about `stretchPx` px, in
 * order: each stretch the knots [from, to] whose segments it draws.
 */
export function lineStretches(line: readonly Spot[], count: number): [number, number][] {
  const out: [number, number][] = [];
  let from = 0;
  let length = 0;
  for (let j = 1; j < count; j += 1) {
    length += Math.hypot(line[j]!.x - line[j - 1]!.x, line[j]!.y - line[j - 1]!.y);
    if (length >= stretchPx || j === count - 1) {
      out.push([from, j]);
      from = j;
      length = 0;
    }
  }
  return out;
}

/** The limb or main root: the knots reached 30 ms ago, into `out`; their count. */
export function reachedKnots(knots: readonly Knot[], age: number, out: Spot[]): number {
  let n = 0;
  spots(out, knots.length);
  for (const k of knots) {
    if (k.time + 30 > age) break;
    const s = out[n]!;
    s.x = k.x;
    s.y = k.y;
    s.w = k.w;
    n += 1;
  }
  return n;
}

/**
 * The part of a line grown by `m` knots (fractional) into `out`: whole knots
 * moved in x by `shift(j)`, then one unmoved knot part way to the next, as
 * wide as the next knot or, with `keepWidth`, as the one before; the count.
 */
export function grownKnots(knots: readonly Knot[], m: number, out: Spot[], shift: (j: number) => number, keepWidth: boolean): number {
  const last = knots.length - 1;
  const whole = Math.floor(m);
  spots(out, last + 2);
  for (let j = 0; j <= whole; j += 1) {
    const knot = knots[j]!;
    const s = out[j]!;
    s.x = knot.x + shift(j);
    s.y = knot.y;
    s.w = knot.w;
  }
  if (whole >= last) return whole + 1;
  const p = knots[whole]!;
  const q = knots[whole + 1]!;
  const f = m - whole;
  const s = out[whole + 1]!;
  s.x = p.x + (q.x - p.x) * f;
  s.y = p.y + (q.y - p.y) * f;
  s.w = keepWidth ? p.w : q.w;
  return whole + 2;
}

import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';

/** A point of a crest: x px, y px when fully risen, foot px it rises from, born ms. */
export interface CrestPoint {
  readonly x: number;
  readonly y: number;
  readonly foot: number;
  readonly born: number;
}

/** The crest's shown y at elapsed e ms, risen over `riseMs`. */
export function risenY(c: CrestPoint, e: number, riseMs: number): number {
  return c.foot + (c.y - c.foot) * easeOutCubic(clamp((e - c.born) / riseMs));
}

/** The shown crest of the points born by e, ms: x and y pairs. */
export function shownCrest(points: readonly CrestPoint[], e: number, riseMs: number): { xs: number[]; ys: number[]; feet: number[] } {
  const xs: number[] = [];
  const ys: number[] = [];
  const feet: number[] = [];
  for (const c of points) {
    if (e < c.born) break;
    xs.push(c.x);
    ys.push(risenY(c, e, riseMs));
    feet.push(c.foot);
  }
  return { xs, ys, feet };
}

/**
 * The land as translucent polygons from the crest down to each fraction of
 * (foot - crest + extra) px, densest under the crest.
 */
export function drawStackedBody(
  g: Graphics,
  crest: { xs: readonly number[]; ys: readonly number[]; feet: readonly number[] },
  fractions: readonly number[],
  extra: number,
  colour: number,
  alpha: number,
): void {
  const { xs, ys, feet } = crest;
  if (xs.length < 2) return;
  for (const f of fractions) {
    const flat: number[] = [];
    for (let i = 0; i < xs.length; i += 1) flat.push(xs[i]!, ys[i]!);
    for (let i = xs.length - 1; i >= 0; i -= 1) flat.push(xs[i]!, ys[i]! + f * Math.max(0, feet[i]! - ys[i]! + extra));
    g.poly(flat, true).fill({ color: colour, alpha });
  }
}

/** Traces a line along the crest, `down(i)` px below it. */
export function traceCrest(g: Graphics, xs: readonly number[], ys: readonly number[], down: (i: number) => number = () => 0, from = 0, to = xs.length): void {
  for (let i = from; i < to; i += 1) {
    if (i === from) g.moveTo(xs[i]!, ys[i]! + down(i));
    else g.lineTo(xs[i]!, ys[i]! + down(i));
  }
}

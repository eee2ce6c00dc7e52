import type { TraceMemo } from '../TraceMemo';
import type { InkContext, InkStyle, Trace } from '../InkStyle';
import { path } from '../inkDrawing';

const lineColour = 0x3a48a8;
const discColour = 0x1c2670;
const glowColour = 0xffd766;
const starColour = 0xfff0b0;
/** A bend sharper than this, rad, over a window of about 6 px either side, is a corner star. */
const cornerTurn = 0.3;
const windowPx = 6;
/** Stars stand at least this far apart, and a straight run gets one at least this often, px. */
const nearestPx = 14;
const furthestPx = 48;
/** A long trace spreads its stars so that there are at most about this many. */
const mostStars = 120;
const shootingCycleS = 6.5;
const shootingShare = 0.22;
const trailSteps = 6;

function turnAt(trace: Trace, i: number, before: number, after: number): number {
  const dots = trace.dots;
  const a = dots[before]!;
  const b = dots[i]!;
  const c = dots[after]!;
  const inAngle = Math.atan2(b.y - a.y, b.x - a.x);
  const outAngle = Math.atan2(c.y - b.y, c.x - b.x);
  let turn = Math.abs(outAngle - inAngle);
  if (turn > Math.PI) turn = 2 * Math.PI - turn;
  return turn;
}

/**
 * The dot indices of the stars: the ends of every polyline, its corners (the
 * sharpest dot of each bend over `cornerTurn`) and, between those, one every
 * `furthestPx` counted from the earlier one. Kept in `memo`.
 */
export function constellationStars(memo: TraceMemo, trace: Trace): readonly number[] {
  return memo.keep('stars', trace, String(trace.dots.length), () => starsOf(trace));
}

function starsOf(trace: Trace): readonly number[] {
  const dots = trace.dots;
  const spacing = dots.length > 1 ? Math.max(0.5, trace.length / (dots.length - 1)) : 3;
  const reach = Math.max(1, Math.round(windowPx / spacing));
  const nearest = Math.max(nearestPx, trace.length / (mostStars * 2));
  const furthest = Math.max(furthestPx, trace.length / mostStars);
  const stars: number[] = [];
  let start = 0;
  for (let end = 1; end <= dots.length; end += 1) {
    if (end < dots.length && !dots[end]!.lift) continue;
    const last = end - 1;
    const anchors = [start];
    const turns: number[] = [];
    for (let i = start; i <= last; i += 1) turns.push(i - reach < start || i + reach > last ? 0 : turnAt(trace, i, i - reach, i + reach));
    for (let i = start + 1; i < last; i += 1) {
      const turn = turns[i - start]!;
      const sharpest = turn > cornerTurn && turn >= turns[i - start - 1]! && turn > turns[i - start + 1]!;
      const s = dots[i]!.s;
      if (sharpest && s - dots[anchors[anchors.length - 1]!]!.s >= nearest && dots[last]!.s - s >= nearest) anchors.push(i);
    }
    if (last > start) anchors.push(last);
    for (let a = 0; a < anchors.length; a += 1) {
      const from = anchors[a]!;
      stars.push(from);
      const to = anchors[a + 1];
      if (to === undefined) break;
      let mark = dots[from]!.s + furthest;
      for (let i = from + 1; i < to; i += 1) {
        if (dots[i]!.s < mark) continue;
        if (dots[to]!.s - dots[i]!.s < nearest / 2) break;
        stars.push(i);
        mark = dots[i]!.s + furthest;
      }
    }
    start = end;
  }
  return stars;
}

function shootingStar(c: InkContext): void {
  const u = c.time / shootingCycleS + c.rand(9);
  const cycle = Math.floor(u);
  const q = u - cycle;
  if (q >= shootingShare) return;
  const p = q / shootingShare;
  const fade = Math.sin(Math.PI * p);
  const { cx, cy, h } = c.letter;
  const reach = Math.max(c.letter.r, 30) * 1.35;
  const angle = 0.42 + 0.4 * (c.rand(cycle, 11) - 0.5);
  const mirror = c.rand(cycle, 12) < 0.5 ? -1 : 1;
  const dx = Math.cos(angle) * mirror;
  const dy = Math.sin(angle);
  const lift = (c.rand(cycle, 13) - 0.5) * Math.max(h, 30) * 0.6;
  const mx = cx - dy * lift * mirror;
  const my = cy + dx * lift * mirror;
  const x = mx + dx * reach * (2 * p - 1);
  const y = my + dy * reach * (2 * p - 1);
  const tail = reach * 0.45;
  for (let k = 0; k < trailSteps; k += 1) {
    const a = (k / trailSteps) * tail;
    const b = ((k + 1) / trailSteps) * tail;
    const fall = 1 - k / trailSteps;
    c.g
      .moveTo(x - dx * a, y - dy * a)
      .lineTo(x - dx * b, y - dy * b)
      .stroke({ width: Math.max(0.8, c.w * 0.42 * fall), color: starColour, alpha: 0.75 * fade * fall, cap: 'round' });
  }
  c.fx.put('glow', x, y, c.w * 4.2, c.w * 4.2, 0.6 * fade, glowColour, 0, true);
  c.fx.put('star', x, y, c.w * 2.4, c.w * 2.4, fade, starColour, c.time * 3, true);
}

/** Constellation: a thin line joining dark star discs, with twinkling stars on them. */
export const constellationInk: InkStyle = {
  colour: 0xf0c850,
  moving: false,
  ink(c) {
    path(c.ink, c.trace, Math.max(1, c.w * 0.2), lineColour, 0.9);
    for (const i of constellationStars(c.memo, c.trace)) {
      const d = c.trace.dots[i]!;
      c.ink.circle(d.x, d.y, c.w * 0.45).fill({ color: discColour });
    }
  },
  fx(c) {
    const stars = constellationStars(c.memo, c.trace);
    for (let j = 0; j < stars.length; j += 1) {
      const d = c.trace.dots[stars[j]!]!;
      const twinkle = 0.6 + 0.4 * Math.sin(2.1 * c.time + 6.283 * c.rand(j, 1));
      const size = c.w * (1.5 + 0.8 * c.rand(j, 2));
      const spin = c.time * (0.25 + 0.35 * c.rand(j, 3)) * (c.rand(j, 4) < 0.5 ? -1 : 1);
      const halo = c.w * 3.2 * (0.8 + 0.3 * twinkle);
      c.fx.put('glow', d.x, d.y, halo, halo, 0.35 * twinkle, glowColour, 0, true);
      const body = size * (0.75 + 0.35 * twinkle);
      c.fx.put('star', d.x, d.y, body, body, 0.9 * twinkle, starColour, spin, true);
    }
    if (c.lead && !c.reduced) shootingStar(c);
  },
};

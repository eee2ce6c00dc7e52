import type { Trace, TraceDot } from '../InkStyle';
import type { TraceMemo } from '../TraceMemo';

/** A distance travelled along a trace, wrapped into 0 to its length; 0 on a trace without length. */
export function wrapAlong(length: number, s: number): number {
  if (!(length > 0) || !Number.isFinite(s)) return 0;
  return ((s % length) + length) % length;
}

/**
 * The spacing to place items every `spacing` px with at most `most` of them:
 * items keep their place until the trace is longer than `spacing` x `most`.
 */
export function cappedSpacing(trace: Trace, spacing: number, most: number): number {
  return Math.max(spacing, trace.length / most);
}

/** The first and last dot of every polyline (one for a polyline of one dot), at most `most`. */
export function polylineEnds(trace: Trace, most = 24): TraceDot[] {
  const dots = trace.dots;
  const out: TraceDot[] = [];
  for (let i = 0; i < dots.length && out.length < most; i += 1) {
    const d = dots[i]!;
    const next = dots[i + 1];
    const first = i === 0 || d.lift === true;
    const last = next === undefined || next.lift === true;
    if (first || last) out.push(d);
  }
  return out;
}

/** The dots with `s` from `from` to `to`, px (a binary search: dots are in order of `s`). */
export function dotsBetween(trace: Trace, from: number, to: number): TraceDot[] {
  const dots = trace.dots;
  let lo = 0;
  let hi = dots.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (dots[mid]!.s < from) lo = mid + 1;
    else hi = mid;
  }
  const out: TraceDot[] = [];
  for (let i = lo; i < dots.length && dots[i]!.s <= to; i += 1) out.push(dots[i]!);
  return out;
}

/**
 * The trace with every dot moved to the mean of the dots within about
 * `reachPx` of it along its polyline: a wide translucent path drawn over it
 * has no doubled joins at the trace's small zigzags. Kept in `memo`.
 */
export function smoothedTrace(memo: TraceMemo, trace: Trace, reachPx: number): Trace {
  return memo.keep('smoothed', trace, String(reachPx), () => smoothed(trace, reachPx));
}

function smoothed(trace: Trace, reachPx: number): Trace {
  const dots = trace.dots;
  const out: TraceDot[] = [];
  let start = 0;
  while (start < dots.length) {
    let end = start + 1;
    while (end < dots.length && !dots[end]!.lift) end += 1;
    const span = end - start;
    const spacing = span > 1 ? (dots[end - 1]!.s - dots[start]!.s) / (span - 1) : 1;
    const k = Math.max(0, Math.min(span >> 1, Math.round(reachPx / Math.max(spacing, 0.5))));
    let sumX = 0;
    let sumY = 0;
    let from = start;
    let to = start;
    for (let i = start; i < end; i += 1) {
      const lo = Math.max(start, i - k);
      const hi = Math.min(end - 1, i + k);
      while (to <= hi) {
        sumX += dots[to]!.x;
        sumY += dots[to]!.y;
        to += 1;
      }
      while (from < lo) {
        sumX -= dots[from]!.x;
        sumY -= dots[from]!.y;
        from += 1;
      }
      const n = to - from;
      const d = dots[i]!;
      out.push(i === start || i === end - 1 ? d : { ...d, x: sumX / n, y: sumY / n });
    }
    start = end;
  }
  return { dots: out, length: trace.length };
}

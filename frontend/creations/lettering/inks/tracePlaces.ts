import type { Trace, TraceDot } from '../InkStyle';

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

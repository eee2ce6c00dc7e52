import type { Trace } from '../InkStyle';

/** Spacing for an item every `px` along a trace, widened so that a long trace gets at most `most` of them. */
export function cappedSpacing(trace: Trace, px: number, most: number): number {
  return Math.max(px, trace.length / most);
}

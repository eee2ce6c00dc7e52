import type { InkContext } from '../InkStyle';

/**
 * The spacing for items placed every `spacingPx` along the trace, widened on a
 * long trace so that at most about `most` of them are placed.
 */
export function cappedSpacing(c: InkContext, spacingPx: number, most: number): number {
  return Math.max(spacingPx, c.trace.length / most);
}

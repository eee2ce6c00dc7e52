/** Which ends of a scrolling strip hide more of it. */
export interface StripOverflow {
  /** part of the strip lies beyond its left edge */
  readonly before: boolean;
  /** part of the strip lies beyond its right edge */
  readonly after: boolean;
}

/** Subpixel layout leaves up to this much of a scroll unreached at either end, px. */
const slackPx = 1;

/** The hidden ends of a strip scrolled to `scrollLeft`, all in px. */
export function stripOverflow(scrollLeft: number, scrollWidth: number, clientWidth: number): StripOverflow {
  const hidden = scrollWidth - clientWidth;
  if (hidden <= slackPx) return { before: false, after: false };
  return { before: scrollLeft > slackPx, after: scrollLeft < hidden - slackPx };
}

/** How far one press of an end's arrow scrolls the strip: most of what shows, so one button stays in sight, px. */
export function stripPage(clientWidth: number): number {
  return Math.max(32, Math.round(clientWidth * 0.8));
}

/** How far a focused button keeps from an end that shows its arrow, px. */
export const arrowClearancePx = 26;

/**
 * The scroll change that brings a button at `left`..`right` (px from the strip's visible
 * left edge) out from under the arrows of `overflow`, in a strip `clientWidth` wide; 0 when clear.
 */
export function clearOfArrows(left: number, right: number, clientWidth: number, overflow: StripOverflow): number {
  const start = overflow.before ? arrowClearancePx : 0;
  const end = clientWidth - (overflow.after ? arrowClearancePx : 0);
  if (left < start) return left - start;
  if (right > end) return right - end;
  return 0;
}

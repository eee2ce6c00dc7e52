import type { Stroke } from '../../model/Stroke';
import type { LetterBounds, Trace } from './InkStyle';
import { inkHash } from './inkDrawing';
import { boundsOf, handTrace, traceEach } from './letterTrace';

/** Hand-trace spacing of the sparkles that fly to the clean letter, px. */
export const sparkSpacingPx = 9;
/** How far a sparkle swerves off its straight flight at most, px. */
export const sparkSwervePx = 5;

/** One sparkle: where on the hand trace it starts and how it swerves. */
export interface LetterSpark {
  /** Its hand-trace dot, world px. */
  readonly x: number;
  readonly y: number;
  /** Distance along the hand trace, px. */
  readonly s: number;
  /** Sideways swerve at the middle of its flight, px (-5 to 5). */
  readonly swerve: number;
}

/** What a lettering stroke is drawn from: its hand trace, its bounds and its sparkles. */
export interface LetterLayout {
  readonly trace: Trace;
  readonly bounds: LetterBounds;
  readonly sparks: readonly LetterSpark[];
}

/** The layout of a lettering stroke, from its points and seed. */
export function letterLayout(stroke: Stroke): LetterLayout {
  const trace = handTrace(stroke.points, stroke.startedAt);
  const sparks: LetterSpark[] = [];
  traceEach(trace, sparkSpacingPx, (dot, i) => {
    sparks.push({ x: dot.x, y: dot.y, s: dot.s, swerve: (inkHash(stroke.seed, i, 11) - 0.5) * 2 * sparkSwervePx });
  });
  return { trace, bounds: boundsOf(stroke.points), sparks };
}

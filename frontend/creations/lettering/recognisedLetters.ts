import type { Stroke } from '../../model/Stroke';
import type { RecognisedLetter } from '../contract/Lettering';

/**
 * What the recogniser found for each stroke, keyed by the stroke object; the
 * letter views read it. Shared by every recogniser on the page, so off-screen
 * copies of the canvas see the same letters.
 */
const results = new WeakMap<Stroke, RecognisedLetter>();

/** The stroke's recognised letter, or none. */
export function recognisedLetter(stroke: Stroke): RecognisedLetter | undefined {
  return results.get(stroke);
}

export function recordLetter(stroke: Stroke, letter: RecognisedLetter): void {
  results.set(stroke, letter);
}

export function forgetLetter(stroke: Stroke): void {
  results.delete(stroke);
}

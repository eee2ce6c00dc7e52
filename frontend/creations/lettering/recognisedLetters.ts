import type { Stroke } from '../../model/Stroke';
import type { RecognisedLetter } from '../contract/Lettering';

/**
 * What the recogniser found for each stroke, keyed by the stroke object; the
 * letter views read it. The composition makes one and hands it to every
 * recogniser and letter view it builds, so off-screen copies of the canvas
 * see the same letters.
 */
export class RecognisedLetters {
  private readonly results = new WeakMap<Stroke, RecognisedLetter>();

  /** The stroke's recognised letter, or none. */
  letter(stroke: Stroke): RecognisedLetter | undefined {
    return this.results.get(stroke);
  }

  record(stroke: Stroke, letter: RecognisedLetter): void {
    this.results.set(stroke, letter);
  }

  forget(stroke: Stroke): void {
    this.results.delete(stroke);
  }
}

import type { MaterialId } from '../../model/materialIds';
import type { Stroke } from '../../model/Stroke';

/** What the recogniser says of a letter stroke. */
export interface RecognisedLetter {
  /** One character: a capital, or a small letter. */
  readonly letter: string;
  /** 0 to 1. */
  readonly confidence: number;
  /**
   * When the letter settles: ms on the page's monotonic clock (`performance.now()`),
   * the clock of a stroke's `startedAt` and of a view's `strokeTime`; the latest end
   * of the group's strokes plus the settle delay.
   */
  readonly settles: number;
  /** All the group's points, world px. */
  readonly bounds: { readonly left: number; readonly top: number; readonly width: number; readonly height: number };
  /** The stroke's place in its group; 0 for the first stroke of its letter. */
  readonly index: number;
  /** How many strokes the group has. */
  readonly count: number;
}

/** The letter pen: one seed for the strokes of one hand-written letter. */
export interface InscriptionPen {
  seed(material: MaterialId, x: number, y: number, time: number, strokes: readonly Stroke[]): number | undefined;
  end(time: number): void;
  reset(): void;
}

/** The letter recogniser, synced every frame with the shown strokes. */
export interface Inscriptions {
  setEnabled(on: boolean): void;
  sync(strokes: readonly Stroke[], live: readonly Stroke[]): void;
  /** The recognised letter of a stroke, or none. */
  recognisedLetter(stroke: Stroke): RecognisedLetter | undefined;
}

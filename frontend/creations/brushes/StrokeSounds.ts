import type { Stroke } from '../../model/Stroke';

/** One note of a sound stroke's phrase, as the stroke view draws it. */
export interface PhraseNote {
  /** World px. */
  readonly x: number;
  readonly y: number;
  /** The stroke time of its point, ms. */
  readonly bornAt: number;
  /** Seconds within the period. */
  readonly offset: number;
  /** Seconds the note rings. */
  readonly duration: number;
  /** Loudness 0.35 to 0.95. */
  readonly level: number;
  /** The direction of travel at its point, radians. */
  readonly angle: number;
}

/** The phrase the sound engine plays for a stroke. */
export interface StrokePhrase {
  readonly kind: 'tone' | 'melody' | 'rhythm';
  /** Sorted by offset. */
  readonly notes: readonly PhraseNote[];
  /** Seconds of one loop. */
  readonly period: number;
  /** Seconds the phrase plays in all. */
  readonly duration: number;
  /** The last note's copy placed to end with the whole phrase, or null. */
  readonly ending: PhraseNote | null;
}

/**
 * What the sound stroke view learns from the sound engine, handed in by
 * whoever builds the view table so that the views need not know the engine.
 */
export interface StrokeSounds {
  /** The phrase the engine plays for a painted stroke. */
  phrase(stroke: Stroke): StrokePhrase;
  /** Where the stroke's music counts from, ms on the page clock. */
  soundStart(stroke: Stroke): number;
  /** The sound's own colour, 24-bit, or undefined when it has none. */
  colour(material: string): number | undefined;
}

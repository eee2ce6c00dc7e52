import type { Stroke } from '../../model/Stroke';
import { originalStroke } from '../contract/originalStroke';
import type { PhraseNote, StrokePhrase, StrokeSounds } from './StrokeSounds';

/** The stroke line passes through at most about this many points. */
export const soundLinePoints = 240;

/** A point of the drawn stroke line, world px. */
export interface LinePoint {
  readonly x: number;
  readonly y: number;
}

export interface SoundStrokeLayout {
  /** Every k-th point of the stroke and its last, k keeping them near `soundLinePoints`. */
  readonly line: readonly LinePoint[];
  /** The phrase heard, its notes at this stroke's own note positions. */
  readonly phrase: StrokePhrase;
}

/** Every k-th point (k = ceil(points / 240)) and always the last point. */
export function thinnedLine(stroke: Pick<Stroke, 'points'>): LinePoint[] {
  const points = stroke.points;
  const step = Math.max(1, Math.ceil(points.length / soundLinePoints));
  const line: LinePoint[] = [];
  for (let i = 0; i < points.length; i += step) line.push({ x: points[i]!.x, y: points[i]!.y });
  const last = points.at(-1);
  if (last && (points.length - 1) % step !== 0) line.push({ x: last.x, y: last.y });
  return line;
}

function movedTo(note: PhraseNote, own: PhraseNote | null | undefined): PhraseNote {
  return own ? { ...note, x: own.x, y: own.y } : note;
}

/**
 * The line and the phrase of a sound stroke. A size copy shows the phrase of
 * the stroke it was made from (the one heard), each note moved to the copy's
 * own note where the copy has that note.
 */
export function soundStrokeLayout(stroke: Stroke, sounds: Pick<StrokeSounds, 'phrase'>): SoundStrokeLayout {
  const line = thinnedLine(stroke);
  const original = originalStroke(stroke);
  const heard = sounds.phrase(original);
  if (original === stroke) return { line, phrase: heard };
  const own = sounds.phrase(stroke);
  const phrase: StrokePhrase = {
    ...heard,
    notes: heard.notes.map((note, i) => movedTo(note, own.notes[i])),
    ending: heard.ending && movedTo(heard.ending, own.ending),
  };
  return { line, phrase };
}

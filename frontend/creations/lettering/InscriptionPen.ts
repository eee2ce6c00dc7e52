import type { InscriptionPen } from '../contract/Lettering';
import type { MaterialId } from '../../model/materialIds';
import type { Stroke } from '../../model/Stroke';
import { glyphBounds } from './glyphPath';

/** A stroke pressed this long after the last one's release starts a new letter, ms. */
const letterGapMs = 4200;
/** Past this pause the press must also lie within `nearPx` of the letter's sides, ms: a slow hand moving on is writing the next letter. */
const slowGapMs = 1400;
const nearPx = 5;
/** A letter has fewer strokes than this. */
const maxStrokes = 10;
/** The least margin round a letter's box, px. */
const marginPx = 8;
/** A lone stroke narrower than this share of its height is a stem still to be crossed or dotted, and takes the wide margin. */
const stemShare = 0.15;
const stemMargin = 0.85;
const letterMargin = 0.2;

/** The pen's memory of the letter being written. */
export interface PenMemory {
  readonly material: MaterialId;
  readonly seed: number;
  /** the last press or release, performance clock ms */
  at: number;
}

function randomSeed(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0]!;
}

/**
 * The letter pen: the strokes of one hand-written letter share one seed, so
 * the recogniser can tell them from the next letter's. A press continues
 * the last letter when it comes soon after, with the same brush, on or
 * near the letter's box.
 */
export class LetterPen implements InscriptionPen {
  last: PenMemory | undefined = undefined;

  constructor(private readonly fresh: () => number = randomSeed) {}

  seed(material: MaterialId, x: number, y: number, time: number, strokes: readonly Stroke[]): number {
    const last = this.last;
    const seed = last && this.continues(last, material, x, y, time, strokes) ? last.seed : this.freshSeed(last?.seed);
    this.last = { material, seed, at: time };
    return seed;
  }

  end(time: number): void {
    if (this.last) this.last.at = time;
  }

  reset(): void {
    this.last = undefined;
  }

  private freshSeed(previous: number | undefined): number {
    let seed = this.fresh() >>> 0;
    // a new letter never takes the seed of the one before, or it would join it
    for (let tries = 0; seed === previous && tries < 8; tries += 1) seed = this.fresh() >>> 0;
    if (seed === previous) seed = (seed + 1) >>> 0;
    return seed;
  }

  private continues(last: PenMemory, material: MaterialId, x: number, y: number, time: number, strokes: readonly Stroke[]): boolean {
    if (last.material !== material) return false;
    const gap = time - last.at;
    if (!(gap < letterGapMs)) return false;
    const letter = strokes.filter((s) => s.material === material && s.seed === last.seed);
    if (letter.length < 1 || letter.length >= maxStrokes) return false;
    const box = glyphBounds(letter.map((s) => s.points));
    const stem = letter.length === 1 && box.width < stemShare * box.height;
    const margin = Math.max(marginPx, box.height * (stem ? stemMargin : letterMargin));
    const right = box.left + box.width;
    const bottom = box.top + box.height;
    if (x < box.left - margin || x > right + margin || y < box.top - margin || y > bottom + margin) return false;
    if (gap >= slowGapMs && (x < box.left - nearPx || x > right + nearPx)) return false;
    return true;
  }
}

export function createInscriptionPen(): InscriptionPen {
  return new LetterPen();
}

import type { Inscriptions, RecognisedLetter } from '../contract/Lettering';
import { isErased } from '../../model/isErased';
import { isLetterMaterial } from '../../model/letterMaterials';
import type { Stroke } from '../../model/Stroke';
import { glyphBounds, type GlyphBounds } from './glyphPath';
import { RecognisedLetters } from './recognisedLetters';
import { recogniseLetter } from './recogniseLetter';

/** Groups recognised in one frame: recognition costs a few ms, the rest wait for the next frames. */
const framesBudget = 2;
/** Groups before a letter, of its author and brush, that may set its line height. */
const precedingCount = 3;
/** A group farther right of the one before it than this many of the taller heights is not on its line. */
const lineGap = 2;
/** Bottoms within this share of the taller height sit on one line. */
const baselineShare = 0.3;
/** A letter settles this long after its last stroke ends, ms; letters that are often the start of a longer one wait longer. */
const settleMs = 750;
const slowSettleMs = 350;
const slowCapitals = new Set('ICLVTFPUD');

/** How long after its last stroke ends a recognised letter settles, ms. */
export function settleDelay(letter: string): number {
  return settleMs + (slowCapitals.has(letter) ? slowSettleMs : 0);
}

interface Group {
  /** the state the group was last seen in: its strokes and the groups before it on its line */
  key: string;
  strokes: readonly Stroke[];
}

/** The strokes of one hand-written letter: one author, one brush, one seed. */
interface Gathered {
  readonly id: string;
  readonly author: string;
  readonly material: string;
  readonly strokes: Stroke[];
}

function sameList(a: readonly Stroke[], b: readonly Stroke[]): boolean {
  return a.length === b.length && a.every((s, i) => s === b[i]);
}

function strokesBounds(strokes: readonly Stroke[]): GlyphBounds {
  return glyphBounds(strokes.map((s) => s.points));
}

/** Hands a stroke replaced by a new object of the same id (a finish, a peer's edit) the letter its old object had. */
function carryOver(letters: RecognisedLetters, before: readonly Stroke[], now: readonly Stroke[]): void {
  const byId = new Map(before.map((s) => [s.id, s]));
  for (const stroke of now) {
    const old = byId.get(stroke.id);
    if (!old || old === stroke || letters.letter(stroke)) continue;
    const letter = letters.letter(old);
    if (letter) letters.record(stroke, letter);
  }
}

/** The height of the line a group is written on: the tallest group before it on the same line to its left. */
function lineHeightOf(group: GlyphBounds, before: readonly GlyphBounds[]): number | undefined {
  let height: number | undefined;
  for (const other of before) {
    const taller = Math.max(other.height, group.height);
    const onLine =
      other.left < group.left &&
      group.left - (other.left + other.width) < lineGap * taller &&
      Math.abs(other.top + other.height - (group.top + group.height)) <= baselineShare * taller;
    if (onLine && (height === undefined || other.height > height)) height = other.height;
  }
  return height;
}

/**
 * The letter recogniser: groups the lettering strokes by author, brush and
 * seed, reads each finished group once, and records the letter for each of
 * its strokes. Synced every frame; unchanged groups are never read again, and
 * at most two groups are read in one frame.
 */
export class LetterInscriptions implements Inscriptions {
  enabled = true;
  key: string | undefined = undefined;
  previous: readonly Stroke[] = [];
  readonly groups = new Map<string, Group>();
  budget = 0;

  /** `letters` is where it records what it reads; the letter views read the same. */
  constructor(readonly letters: RecognisedLetters = new RecognisedLetters()) {}

  recognisedLetter(stroke: Stroke): RecognisedLetter | undefined {
    return this.letters.letter(stroke);
  }

  setEnabled(on: boolean): void {
    if (on === this.enabled) return;
    this.enabled = on;
    for (const stroke of this.previous) this.letters.forget(stroke);
    for (const group of this.groups.values()) for (const stroke of group.strokes) this.letters.forget(stroke);
    this.groups.clear();
    this.key = undefined;
    this.previous = [];
  }

  sync(strokes: readonly Stroke[], live: readonly Stroke[]): void {
    if (!this.enabled) {
      // a stroke that comes back by undo or redo may still hold the letter it had before prediction was turned off
      if (!sameList(strokes, this.previous)) for (const stroke of strokes) this.letters.forget(stroke);
      this.previous = strokes;
      return;
    }
    const liveIds = new Set(live.map((s) => s.id));
    const lettering = strokes.filter((s) => isLetterMaterial(s.material));
    const erased = lettering.map((s) => isErased(s));
    const key = lettering.map((s, i) => `${s.id}:${s.points.length}:${erased[i] ? 1 : 0}:${liveIds.has(s.id) ? 1 : 0}`).join('|');
    if (key === this.key && sameList(lettering, this.previous)) return;
    this.budget = framesBudget;

    const gathered = new Map<string, Gathered>();
    lettering.forEach((stroke, i) => {
      if (erased[i]) {
        this.letters.forget(stroke);
        return;
      }
      const id = `${stroke.author}|${stroke.material}|${stroke.seed}`;
      let group = gathered.get(id);
      if (!group) {
        group = { id, author: stroke.author, material: stroke.material, strokes: [] };
        gathered.set(id, group);
      }
      group.strokes.push(stroke);
    });
    for (const id of this.groups.keys()) if (!gathered.has(id)) this.groups.delete(id);

    let leftForLater = false;
    const order = [...gathered.values()];
    const boundsOf = new Map<string, GlyphBounds>();
    const bounds = (group: Gathered): GlyphBounds => {
      let box = boundsOf.get(group.id);
      if (!box) {
        box = strokesBounds(group.strokes);
        boundsOf.set(group.id, box);
      }
      return box;
    };
    // the last groups seen of each author and brush, in order
    const lines = new Map<string, Gathered[]>();
    order.forEach((group) => {
      const lineId = `${group.author}|${group.material}`;
      const seen = lines.get(lineId) ?? [];
      const before = seen.slice(-precedingCount);
      seen.push(group);
      if (seen.length > precedingCount) seen.shift();
      lines.set(lineId, seen);
      const strokesKey = group.strokes.map((s) => `${s.id}:${s.points.length}:${liveIds.has(s.id) ? 1 : 0}`).join(',');
      const beforeKey = before.map((g) => g.strokes.map((s) => `${s.id}:${s.points.length}`).join(',')).join('/');
      const groupKey = `${strokesKey}>${beforeKey}`;
      const known = this.groups.get(group.id);
      if (known && known.key === groupKey && sameList(known.strokes, group.strokes)) return;
      const drawing = group.strokes.some((s) => liveIds.has(s.id));
      if (!drawing && this.budget <= 0) {
        // read in a later frame; until then the strokes keep the letter they had, so nothing flashes back to hand ink
        if (known) carryOver(this.letters, known.strokes, group.strokes);
        leftForLater = true;
        return;
      }
      if (known) for (const stroke of known.strokes) this.letters.forget(stroke);
      for (const stroke of group.strokes) this.letters.forget(stroke);
      this.groups.set(group.id, { key: groupKey, strokes: group.strokes });
      if (drawing) return;
      this.budget -= 1;
      const box = bounds(group);
      const lineHeight = lineHeightOf(box, before.map(bounds));
      const read = recogniseLetter(
        group.strokes.map((s) => s.points),
        lineHeight,
      );
      if (!read) return;
      const ends = Math.max(...group.strokes.map((s) => s.startedAt + s.points[s.points.length - 1]!.time));
      const settles = ends + settleDelay(read.letter);
      group.strokes.forEach((stroke, i) => {
        this.letters.record(stroke, { letter: read.letter, confidence: read.confidence, settles, bounds: box, index: i, count: group.strokes.length });
      });
    });
    if (leftForLater) return;
    this.key = key;
    this.previous = lettering;
  }
}

export function createInscriptions(letters: RecognisedLetters): Inscriptions {
  return new LetterInscriptions(letters);
}

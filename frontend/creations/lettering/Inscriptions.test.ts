import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { glyphBounds } from './glyphPath';
import { writeGlyph, type Hand, type WritingOptions } from '../../testSupport/handwriting';
import { LetterInscriptions, settleDelay } from './Inscriptions';
import { letterTemplates } from './letterTemplates';

let ids = 0;

interface LetterOptions extends WritingOptions {
  readonly seed?: number;
  readonly author?: string;
  readonly material?: Stroke['material'];
  readonly hand?: Hand;
}

/** The strokes of a letter written from its first template, one seed for them all. */
function letter(name: string, options: LetterOptions = {}): Stroke[] {
  const template = letterTemplates.find((t) => t.letter === name)!;
  const seed = options.seed ?? 1000 + ids;
  return writeGlyph(template.polylines, options.hand ?? 'clean', seed, options).map((written) => {
    ids += 1;
    return {
      id: ids,
      material: options.material ?? 'text-c',
      author: options.author ?? 'local',
      serial: ids,
      recipe: 1,
      seed,
      startedAt: written.startedAt,
      points: written.points,
    };
  });
}

function letters(inscriptions: LetterInscriptions, strokes: readonly Stroke[]): (string | undefined)[] {
  return strokes.map((s) => inscriptions.recognisedLetter(s)?.letter);
}

/** Five letters along one line, 100 px apart. */
function line(text: string): Stroke[][] {
  return [...text].map((name, i) => letter(name, { x: 100 + i * 110, y: 100, height: 90 }));
}

describe('the letter recogniser', () => {
  it('records the letter for every stroke of its group, with the group bounds, its place and the count', () => {
    const inscriptions = new LetterInscriptions();
    const h = letter('H', { x: 50, y: 40 });
    inscriptions.sync(h, []);
    const box = glyphBounds(h.map((s) => s.points));
    expect(h.map((s) => inscriptions.recognisedLetter(s))).toEqual(
      h.map((_, index) => ({ letter: 'H', confidence: expect.any(Number), settles: expect.any(Number), bounds: box, index, count: 3 })),
    );
    expect(inscriptions.recognisedLetter(h[1]!)).toBe(inscriptions.letters.letter(h[1]!));
  });

  it('settles "T" 1100 ms after its last stroke ends and "t" 750 ms after, on the strokes\' own clock', () => {
    const inscriptions = new LetterInscriptions();
    const big = letter('T', { startedAt: 52_000 });
    const small = letter('t', { startedAt: 61_000, x: 400 });
    inscriptions.sync([...big, ...small], []);
    const ends = (strokes: Stroke[]) => Math.max(...strokes.map((s) => s.startedAt + s.points[s.points.length - 1]!.time));
    expect(inscriptions.recognisedLetter(big[0]!)).toMatchObject({ letter: 'T', settles: ends(big) + 1100 });
    expect(inscriptions.recognisedLetter(small[1]!)).toMatchObject({ letter: 't', settles: ends(small) + 750 });
    expect([settleDelay('I'), settleDelay('D'), settleDelay('A'), settleDelay('i')]).toEqual([1100, 1100, 750, 750]);
  });

  it('keeps apart the letters of two authors, two brushes and two seeds', () => {
    const inscriptions = new LetterInscriptions();
    const t = letter('T', { seed: 5 });
    const mixed = [t[0]!, { ...t[1]!, id: 9000, author: 'peer' }];
    inscriptions.sync(mixed, []);
    expect(letters(inscriptions, mixed)).toEqual([undefined, 'I']);
    const brushes = [t[0]!, { ...t[1]!, id: 9001, material: 'text-d' as const }];
    inscriptions.sync(brushes, []);
    expect(letters(inscriptions, brushes)).toEqual([undefined, 'I']);
    inscriptions.sync(t, []);
    expect(letters(inscriptions, t)).toEqual(['T', 'T']);
  });

  it('reads a group only once all its strokes are released', () => {
    const inscriptions = new LetterInscriptions();
    const t = letter('T');
    inscriptions.sync(t, [t[1]!]);
    expect(letters(inscriptions, t)).toEqual([undefined, undefined]);
    inscriptions.sync(t, []);
    expect(letters(inscriptions, t)).toEqual(['T', 'T']);
  });

  it('reads two groups a frame, the others in the frames after, and never an unchanged group again', () => {
    const inscriptions = new LetterInscriptions();
    const groups = line('AHEFZ');
    const all = groups.flat();
    const read = () => groups.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter);
    inscriptions.sync(all, []);
    expect(read()).toEqual(['A', 'H', undefined, undefined, undefined]);
    inscriptions.sync([...all], []);
    expect(read()).toEqual(['A', 'H', 'E', 'F', undefined]);
    inscriptions.sync([...all], []);
    expect(read()).toEqual(['A', 'H', 'E', 'F', 'Z']);
    const kept = all.map((s) => inscriptions.recognisedLetter(s));
    inscriptions.sync([...all], []);
    expect(all.map((s) => inscriptions.recognisedLetter(s))).toEqual(kept);
    all.forEach((s, i) => expect(inscriptions.recognisedLetter(s)).toBe(kept[i]));
  });

  it("keeps a letter's result while it waits to be read again, so an undo never shows hand ink for a frame", () => {
    const inscriptions = new LetterInscriptions();
    const groups = line('AHEF');
    inscriptions.sync(groups.flat(), []);
    inscriptions.sync(groups.flat(), []);
    expect(groups.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter)).toEqual(['A', 'H', 'E', 'F']);
    // undo the first letter: the three after it are on a changed line and are read again
    const after = groups.slice(1);
    const before = after.map((g) => inscriptions.recognisedLetter(g[0]!));
    inscriptions.sync(after.flat(), []);
    expect(after.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter)).toEqual(['H', 'E', 'F']);
    expect(inscriptions.recognisedLetter(after[2]![0]!)).toBe(before[2]);
    inscriptions.sync(after.flat(), []);
    expect(inscriptions.recognisedLetter(after[2]![0]!)).not.toBe(before[2]);
    expect(inscriptions.recognisedLetter(after[2]![0]!)?.letter).toBe('F');
  });

  it('lends a stroke replaced by a new object its old letter until its group is read again', () => {
    const inscriptions = new LetterInscriptions();
    const groups = line('AHE');
    inscriptions.sync(groups.flat(), []);
    inscriptions.sync(groups.flat(), []);
    const was = inscriptions.recognisedLetter(groups[2]![0]!);
    const finished = groups.map((g) => g.map((s) => ({ ...s, surface: {} })));
    inscriptions.sync(finished.flat(), []);
    expect(inscriptions.recognisedLetter(finished[2]![0]!)).toBe(was);
    inscriptions.sync(finished.flat(), []);
    expect(inscriptions.recognisedLetter(finished[2]![0]!)).not.toBe(was);
    expect(finished.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter)).toEqual(['A', 'H', 'E']);
  });

  it('takes the result from an erased stroke and reads the rest of its letter again', () => {
    const inscriptions = new LetterInscriptions();
    const t = letter('T');
    inscriptions.sync(t, []);
    const erased = { ...t[0]!, finish: 'erase' as const };
    inscriptions.sync([erased, t[1]!], []);
    expect(inscriptions.recognisedLetter(erased)).toBeUndefined();
    expect(inscriptions.recognisedLetter(t[1]!)).toMatchObject({ letter: 'I', index: 0, count: 1 });
  });

  it('reads a round letter under 0.76 of the height of the letter before it on its line as small', () => {
    const inscriptions = new LetterInscriptions();
    const h = letter('H', { x: 100, y: 100, height: 120 });
    const o = letter('O', { x: 220, y: 150, height: 70 });
    const elsewhere = letter('O', { x: 600, y: 500, height: 70 });
    const alone = letter('O', { x: 100, y: 400, height: 70, material: 'text-e' });
    const all = [...h, ...o, ...elsewhere, ...alone];
    inscriptions.sync(all, []);
    inscriptions.sync(all, []);
    expect(letters(inscriptions, [h[0]!, o[0]!, elsewhere[0]!, alone[0]!])).toEqual(['H', 'o', 'O', 'O']);
  });

  it('forgets every letter when turned off, and reads them all again two a frame when turned back on', () => {
    const inscriptions = new LetterInscriptions();
    const groups = line('AHE');
    const all = groups.flat();
    inscriptions.sync(all, []);
    inscriptions.sync(all, []);
    expect(letters(inscriptions, all).every((l) => l !== undefined)).toBe(true);
    inscriptions.setEnabled(false);
    expect(letters(inscriptions, all).every((l) => l === undefined)).toBe(true);
    inscriptions.sync(all, []);
    expect(letters(inscriptions, all).every((l) => l === undefined)).toBe(true);
    inscriptions.setEnabled(true);
    inscriptions.sync(all, []);
    expect(groups.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter)).toEqual(['A', 'H', undefined]);
    inscriptions.sync(all, []);
    expect(groups.map((g) => inscriptions.recognisedLetter(g[0]!)?.letter)).toEqual(['A', 'H', 'E']);
  });

  it('shows no letter while off for a stroke brought back by redo with the letter it had', () => {
    const inscriptions = new LetterInscriptions();
    const t = letter('T');
    inscriptions.sync(t, []);
    inscriptions.sync([], []);
    inscriptions.setEnabled(false);
    inscriptions.sync(t, []);
    expect(letters(inscriptions, t)).toEqual([undefined, undefined]);
  });
});

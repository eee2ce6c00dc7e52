import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import { seededRandom } from '../model/seededRandom';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { soundBase, soundKind, soundLength, soundRecipe, soundVariant } from './soundCatalogue';
import { SoundStarts } from './SoundStarts';
import { notesDue, soundNote, strokePhrase, type PhraseNote, type SoundPhrase } from './strokePhrase';

/** Points 28 px apart (one phrase sample each) at the given times in ms. */
function timedPoints(times: readonly number[], pressure = 0.5, dy = 0): StrokePoint[] {
  return times.map((time, i) => ({ x: 100 + i * 28, y: 300 - i * dy, time, pressure, speed: 0.5, distance: i * 28 }));
}

const round = (n: number) => Math.round(n * 1e9) / 1e9 + 0;

function soundStroke(material: MaterialId, points: StrokePoint[], seed = 11): Stroke {
  return { id: 3, material, author: 'local', serial: 1, recipe: 1, seed, startedAt: 5000, points };
}

describe('sound catalogue', () => {
  it('names the three lengths of a base and reads them back', () => {
    expect(soundVariant('sound-bells', 'mid')).toBe('sound-bells');
    expect(soundVariant('sound-bells', 'long')).toBe('sound-bells-long');
    expect(soundBase('sound-bells-long')).toBe('sound-bells');
    expect(soundLength('sound-bells')).toBe('mid');
    expect(soundLength('sound-bells-short')).toBe('short');
    expect(soundRecipe('sound-clave-long')?.beats).toEqual([0, 3, 6, 10, 12]);
    expect(soundKind('sound-kick-short')).toBe('rhythm');
  });

  it.each(['river', '-long', 'sound-banjo', 'sound-banjo-long', 'sound-bells-mid', ''])('knows nothing of %j', (id) => {
    expect(soundBase(id)).toBeNull();
    expect(soundLength(id)).toBeNull();
    expect(soundRecipe(id)).toBeNull();
    expect(soundKind(id)).toBeNull();
  });

  it('keeps a sound start per points list, shared by copies of the stroke', () => {
    const starts = new SoundStarts();
    const stroke = soundStroke('sound-tone', timedPoints([0]));
    expect(starts.soundStart(stroke)).toBe(5000);
    starts.setSoundStart({ ...stroke }, 7250);
    expect(starts.soundStart(stroke)).toBe(7250);
    expect(starts.soundStart({ ...stroke, points: [...stroke.points] })).toBe(5000);
  });

  it('keeps the starts of one owner from another', () => {
    const [mine, theirs] = [new SoundStarts(), new SoundStarts()];
    const stroke = soundStroke('sound-tone', timedPoints([0]));
    mine.setSoundStart(stroke, 7250);
    expect(theirs.soundStart(stroke)).toBe(5000);
  });
});

describe('soundNote', () => {
  it('rises one degree every 32 px above the first point, shifted by the seed', () => {
    const stroke = soundStroke('sound-tone', timedPoints([0, 100, 200], 0.5, 32));
    const shift = Math.floor(3 * seededRandom(11)());
    expect(stroke.points.map((p) => soundNote(stroke, p).degree)).toEqual([shift, shift + 1, shift + 2]);
  });

  it('gives a rhythm painted at pressure 0.25 degree -5 plus its register', () => {
    const rhythm = soundStroke('sound-rhythm', timedPoints([0], 0.25));
    const ticks = soundStroke('sound-ticks', timedPoints([0], 0.25));
    expect(soundNote(rhythm, rhythm.points[0]!).degree).toBe(-5);
    expect(soundNote(ticks, ticks.points[0]!).degree).toBe(5);
  });

  it('sets level, pan and tone length from the sample', () => {
    const stroke = soundStroke('sound-tone', [
      { x: 0, y: 0, time: 0, pressure: 1, speed: 0, distance: 0 },
      { x: 520, y: 0, time: 10, pressure: 0, speed: 1, distance: 520 },
    ]);
    const [a, b] = stroke.points.map((p) => soundNote(stroke, p));
    expect([a!.level, a!.pan, a!.duration].map(round)).toEqual([0.95, 0, 0.9]);
    expect([b!.level, b!.pan, b!.duration].map(round)).toEqual([0.35, 0.8, 0.3]);
  });
});

describe('strokePhrase', () => {
  it('makes one note at offset 0 from a one-point stroke, with a 2 s period and an ending', () => {
    const phrase = strokePhrase(soundStroke('sound-bells', timedPoints([0])));
    expect(phrase.notes.map((n) => n.offset)).toEqual([0]);
    expect(phrase.period).toBe(2);
    expect(phrase.duration).toBe(10);
    expect(phrase.ending?.offset).toBeCloseTo(10 - 0.9);
    // A pure tone rings on longer, so its ending starts earlier.
    const tone = strokePhrase(soundStroke('sound-tone-long', timedPoints([0])));
    expect(tone.ending?.offset).toBeCloseTo(15 - tone.notes[0]!.duration * 1.6);
  });

  it('gives no notes and a null ending for a stroke without points', () => {
    expect(strokePhrase(soundStroke('sound-tone', []))).toEqual({
      kind: 'tone',
      notes: [],
      period: 2,
      duration: 10,
      ending: null,
    });
  });

  it('squeezes a 15 s stroke into 7.5 s and keeps its period at most 8 s', () => {
    const times = Array.from({ length: 20 }, (_, i) => (i * 15000) / 19);
    const phrase = strokePhrase(soundStroke('sound-melody-long', timedPoints(times)));
    expect(Math.max(...phrase.notes.map((n) => n.offset))).toBeCloseTo(7.5);
    expect(phrase.period).toBe(8);
  });

  it('scales a short phrase whose last note falls at 5 s by 5/6', () => {
    const phrase = strokePhrase(soundStroke('sound-tone-short', timedPoints([0, 2500, 5000])));
    expect(phrase.period).toBe(5);
    expect(phrase.notes.map((n) => n.offset)).toEqual([0, 2.5 * (5 / 6), 5 * (5 / 6)]);
  });

  it('sounds only the clave beats, the first sample always', () => {
    const times = Array.from({ length: 16 }, (_, i) => i * 125);
    const phrase = strokePhrase(soundStroke('sound-clave', timedPoints(times)));
    expect(phrase.notes.map((n) => n.offset / 0.125)).toEqual([0, 3, 6, 10, 12]);
  });

  it('swings odd shuffle slots late by a third of a slot', () => {
    const phrase = strokePhrase(soundStroke('sound-shuffle', timedPoints([0, 750])));
    expect(phrase.notes[1]!.offset).toBeCloseTo((3 + 1 / 3) * 0.25);
  });

  it('keeps the later sample where two fall into one slot', () => {
    const stroke = soundStroke('sound-rhythm', [
      { x: 0, y: 0, time: 0, pressure: 0, speed: 0.5, distance: 0 },
      { x: 28, y: 0, time: 500, pressure: 0, speed: 0.5, distance: 28 },
      { x: 56, y: 0, time: 520, pressure: 1, speed: 0.5, distance: 56 },
    ]);
    const phrase = strokePhrase(stroke);
    expect(phrase.notes).toHaveLength(2);
    expect(phrase.notes[1]).toMatchObject({ x: 56, degree: -4, offset: 0.5 });
  });

  it('adds the arpeggio and then the pattern and accents in turn', () => {
    const times = [0, 125, 250, 375, 500];
    const arp = strokePhrase(soundStroke('sound-arpeggio', timedPoints(times)));
    const base = arp.notes[0]!.degree;
    expect(arp.notes.map((n) => n.degree - base)).toEqual([0, 2, 4, 2, 0]);
    const echo = strokePhrase(soundStroke('sound-echo', timedPoints([0, 250, 500])));
    expect(echo.notes.map((n) => round(n.level))).toEqual([0.65, 0.26, 0.65]);
    expect(echo.notes.map((n) => n.degree - base)).toEqual([0, 0, 2]);
  });

  it('gives the same phrase for the same stroke', () => {
    const stroke = soundStroke('sound-spiral', timedPoints([0, 90, 300, 410], 0.7, 20), 99);
    expect(strokePhrase(stroke)).toEqual(strokePhrase({ ...stroke, points: [...stroke.points] }));
  });
});

describe('notesDue', () => {
  const note = (offset: number, degree = 0): PhraseNote => ({
    x: 0,
    y: 0,
    bornAt: 0,
    degree,
    level: 0.5,
    duration: 0.5,
    pan: 0,
    angle: 0,
    offset,
  });
  const phrase = (ending: PhraseNote | null, duration = 10): SoundPhrase => ({
    kind: 'melody',
    notes: [note(0), note(0.5, 3)],
    period: 2,
    duration,
    ending,
  });

  it.each([
    ['a reversed window', 3, 2],
    ['an empty window', 3, 3],
    ['a NaN bound', NaN, 3],
    ['an infinite bound', 0, Infinity],
    ['a window past the duration', 10, 12],
  ])('returns nothing for %s', (_, t0, t1) => {
    expect(notesDue(phrase(null), t0, t1)).toEqual([]);
  });

  // notes at 0 and 0.5 of every 2 s: a reach of 0.95 s drops the note at 4 from the first
  // window, and one of 1.05 s or more adds the note at 4 to the second or 2.5 to the third
  it.each([
    [5, [4, 4.5]],
    [5.05, [4.5]],
    [4.2, [4]],
  ])('reaches back exactly one second from a window ending at %s s', (t1, at) => {
    expect(notesDue(phrase(null), 0, t1).map((d) => d.at)).toEqual(at);
  });

  it('loops the notes and stops at the duration', () => {
    expect(notesDue(phrase(null, 5), 4.2, 5.5).map((d) => d.at)).toEqual([4.5]);
    expect(notesDue(phrase(null), 1.9, 2.6).map((d) => [d.at, d.note.degree])).toEqual([
      [2, 0],
      [2.5, 3],
    ]);
  });

  it('lists the ending once and not where a looped note of its degree already sounds', () => {
    const ending = note(9.3, 7);
    const due = notesDue(phrase(ending), 8.9, 9.9);
    expect(due.map((d) => d.at)).toEqual([9.3]);
    expect(due[0]!.note).toBe(ending);
    expect(notesDue(phrase(ending), 6.9, 7.9)).toEqual([]);
    expect(notesDue(phrase(note(8.5, 3)), 8.2, 9).map((d) => d.at)).toEqual([8.5]);
    expect(notesDue(phrase(note(8.5, 4)), 8.2, 9).map((d) => [d.at, d.note.degree])).toEqual([
      [8.5, 3],
      [8.5, 4],
    ]);
  });
});

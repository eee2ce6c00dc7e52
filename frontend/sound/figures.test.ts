// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { composeCreations } from '../app/composeCreations';
import { effectMaterials } from '../model/effectNames';
import { letterMaterials, type LetterMaterialId } from '../model/letterMaterials';
import { creationKinds, type MaterialId } from '../model/materialIds';
import { soundMaterials } from '../model/soundMaterials';
import type { WorldId } from '../model/worldIds';
import { scoreCreationFigure } from './creationFigure';
import { FigureRecorder, type FigureNote } from './FigureRecorder';
import { letterCharacter } from './letterCharacter';
import { scoreLetterFigure } from './letterFigure';
import { worldMusic } from './worldMusic';

/** The families' levels and figures, as the program hands them to the sound engine. */
const kindSounds = composeCreations(() => undefined).kindSounds!;
const figureVoices = Object.entries(kindSounds).flatMap(([kind, sound]) => (sound?.figure ? [[kind as MaterialId, sound.figure.voices] as const] : []));

function creation(material: MaterialId, seed = 7, variant = 0, world: WorldId = 'blank', strength = 1) {
  const recorder = new FigureRecorder();
  const shifts: number[] = [];
  scoreCreationFigure(kindSounds, (shift) => (shifts.push(shift), recorder), world, material, strength, seed, variant);
  return { notes: recorder.notes, shift: shifts.at(-1) };
}

function letter(material: LetterMaterialId, seed = 7, variant = 0, confidence = 1) {
  const recorder = new FigureRecorder();
  scoreLetterFigure(() => recorder, material, confidence, seed, variant);
  return recorder.notes;
}

const degreesOf = (notes: readonly FigureNote[]) => notes.flatMap((n) => ('degree' in n ? [n.degree, ...('to' in n ? [n.to] : [])] : []));

/** The voices of a figure as the kinds table names them, runs and repeats folded. */
function voiceList(notes: readonly FigureNote[]): string[] {
  const names = notes.map((n) => (n.voice === 'pluck' ? 'pluck' : n.voice === 'sparkle' ? 'burst' : n.voice));
  return names.filter((name, i) => name !== names[i - 1] || name !== 'pluck');
}

describe('creation figures', () => {
  it('gives every one of the 166 kinds a level and nothing else', () => {
    expect(Object.keys(kindSounds).sort()).toEqual([...creationKinds].sort());
    for (const kind of creationKinds) expect(kindSounds[kind]!.soundLevel, kind).toBeGreaterThan(0);
  });

  it.each(creationKinds.map((k) => [k]))('%s plays a figure within the rules', (kind) => {
    const faults: string[] = [];
    for (const world of ['blank', 'reef', 'tundra'] as const) {
      const tempoAtMost = Math.min(1.5, Math.max(0.75, (worldMusic[world].pace / 0.11) ** 0.6)) * 1.1;
      for (let variant = 0; variant < 12; variant += 1) {
        const { notes } = creation(kind, 1000 + variant * 17, variant, world);
        if (notes.length === 0) faults.push(`${world} ${variant}: silent`);
        for (const d of degreesOf(notes)) if (!Number.isInteger(d) || d < -9 || d > 16) faults.push(`degree ${d}`);
        for (const n of notes) {
          if (n.at < 0 || n.at > Math.max(1.5, 1.4 * tempoAtMost) + 1e-9) faults.push(`${n.voice} at ${n.at} in ${world}`);
          if (!(n.level > 0 && n.level <= 1.6)) faults.push(`${n.voice} level ${n.level}`);
          if ('pan' in n && Math.abs(n.pan) > 1) faults.push(`${n.voice} pan ${n.pan}`);
        }
      }
    }
    expect(faults).toEqual([]);
  });

  it('plays the voices listed for each kind, in order', () => {
    for (const [kind, voices] of figureVoices) {
      for (let variant = 0; variant < 6; variant += 1) {
        const expected = voices.map((v) => (v.endsWith(' run') || v.endsWith(' pluck') ? 'pluck' : v));
        const folded = expected.filter((name, i) => name !== expected[i - 1] || name !== 'pluck');
        expect(voiceList(creation(kind, 3 + variant, variant).notes), kind).toEqual(folded);
        const kinds = creation(kind, 3 + variant, variant).notes.flatMap((n) => (n.voice === 'pluck' ? [n.kind] : []));
        const named = voices.filter((v) => v.includes(' ')).map((v) => v.split(' ')[0]);
        for (const k of kinds) expect([...named, 'harp', 'wood', 'glass']).toContain(k);
      }
    }
  });

  it("plays the wolf's two glides over a low pad", () => {
    const { notes } = creation('wolf', 99, 4);
    expect(notes.map((n) => n.voice)).toEqual(['glide', 'glide', 'pad']);
    const [up, down, pad] = notes as [Extract<FigureNote, { voice: 'glide' }>, Extract<FigureNote, { voice: 'glide' }>, Extract<FigureNote, { voice: 'pad' }>];
    expect([-1, -2, -3]).toContain(up.degree);
    expect([up.to, down.degree, down.to]).toEqual([up.degree + 6, up.degree + 6, up.degree + 4]);
    expect(pad.degree).toBe(-5);
    expect(down.at / up.length).toBeCloseTo(0.85 / 0.9);
    expect(up.pan).toBe(-0.2);
  });

  it('plays a fish as a glide into a run, a bright bell, sparkles and a pad', () => {
    const { notes } = creation('fish', 5, 0);
    expect(notes[0]!.voice).toBe('glide');
    expect(notes.filter((n) => n.voice === 'bell')).toHaveLength(1);
    expect(notes.filter((n) => n.voice === 'sparkle')).toHaveLength(1);
    expect(notes.at(-1)!.voice).toBe('pad');
    const sparkle = notes.find((n) => n.voice === 'sparkle')!;
    expect(sparkle).toMatchObject({ low: 3500, high: 11000 });
    if (sparkle.voice === 'sparkle') expect(sparkle.count).toBeGreaterThanOrEqual(8);
  });

  it('repeats a figure for the same seed and variant, and changes it with the variant', () => {
    expect(creation('crystals', 12, 3)).toEqual(creation('crystals', 12, 3));
    let differing = 0;
    for (const kind of creationKinds) if (JSON.stringify(creation(kind, 12, 3)) !== JSON.stringify(creation(kind, 12, 4))) differing += 1;
    expect(differing).toBe(creationKinds.length);
  });

  it.each([
    ['reef', 0.79],
    ['blank', 1],
    ['tundra', 1.43],
  ] as const)('plays figures in %s at a tempo of about %j', (world, tempo) => {
    // The wolf's first glide lasts 0.9 T.
    for (let seed = 1; seed < 40; seed += 1) {
      const glide = creation('wolf', seed, 0, world).notes[0]!;
      if (glide.voice !== 'glide') throw new Error('no glide');
      expect(glide.length / 0.9 / tempo).toBeGreaterThanOrEqual(0.9 - 0.01);
      expect(glide.length / 0.9 / tempo).toBeLessThanOrEqual(1.1 + 0.01);
    }
  });

  it("adds the world's lift and one of the figure's own to every degree", () => {
    const lifts = new Set<number>();
    for (let seed = 1; seed < 200; seed += 1) lifts.add(creation('oak', seed, seed % 5, 'meadow').shift!);
    expect([...lifts].sort()).toEqual([0, 1, 2, 3]);
  });

  it('grows louder with strength', () => {
    const level = (strength: number) => creation('diamond', 8, 0, 'blank', strength).notes[0]!.level;
    expect(level(0) / level(1)).toBeCloseTo(0.6);
  });

  it.each([...soundMaterials.slice(0, 3), 'colour', 'text-a'] as MaterialId[])('plays nothing for %s', (material) => {
    expect(creation(material).notes).toEqual([]);
  });

  it('gives every effect a faint low sparkle', () => {
    for (const effect of effectMaterials) {
      const { notes } = creation(effect, 4, 1);
      expect(notes).toHaveLength(1);
      expect(notes[0]).toMatchObject({ voice: 'sparkle', count: 4, low: 9, high: 16 });
    }
  });
});

describe('letter figures', () => {
  it('draws each character within its ranges', () => {
    const within = (v: number, lo: number, hi: number) => v >= lo && v <= hi;
    const faults: string[] = [];
    for (const material of letterMaterials) {
      for (let variant = 0; variant < 20; variant += 1) {
        const ch = letterCharacter(material, 31 * variant + 5, variant);
        const ok =
          [-2, -1, 0, 1, 2].includes(ch.shift) &&
          within(ch.pace, 0.72, 1.37) &&
          within(ch.sustain, 0.65, 1.5) &&
          within(ch.bright, -0.2, 0.2) &&
          within(ch.swing, -0.16, 0.16) &&
          ch.inflections.length === 8 &&
          ch.inflections[0] === 0 &&
          ch.inflections.every((x) => [-1, 0, 1].includes(x)) &&
          [0, 1, 2].includes(ch.turn) &&
          within(ch.space, 0.35, 0.8) &&
          within(ch.strength, 0.82, 1.12);
        if (!ok) faults.push(`${material} ${variant}: ${JSON.stringify(ch)}`);
      }
    }
    expect(faults).toEqual([]);
  });

  it('gives each letter a character of its own for one seed and variant', () => {
    const characters = new Set(letterMaterials.map((m) => JSON.stringify(letterCharacter(m, 9, 0))));
    expect(characters.size).toBe(26);
  });

  it.each(letterMaterials.map((m) => [m]))('%s plays a figure, the same again for the same seed', (material) => {
    const notes = letter(material, 21, 2);
    expect(notes.length).toBeGreaterThan(0);
    expect(letter(material, 21, 2)).toEqual(notes);
    for (const n of notes) {
      expect(n.at).toBeGreaterThanOrEqual(0);
      expect(n.at).toBeLessThan(2);
      expect(n.level).toBeGreaterThan(0);
      if (n.voice === 'bell') {
        expect(n.bright).toBeGreaterThanOrEqual(0.1);
        expect(n.bright).toBeLessThanOrEqual(1);
      }
    }
  });

  it('plays a letter of confidence 0 at 0.55 of the level of confidence 1', () => {
    const sure = letter('text-k', 4, 1, 1);
    const unsure = letter('text-k', 4, 1, 0);
    sure.forEach((n, i) => expect(unsure[i]!.level / n.level).toBeCloseTo(0.55));
  });

  it("spreads text-b's glides by 0.1 s times the character's pace", () => {
    for (let seed = 1; seed < 30; seed += 1) {
      const ch = letterCharacter('text-b', seed, 0);
      const glides = letter('text-b', seed, 0).filter((n) => n.voice === 'glide');
      expect(glides).toHaveLength(3);
      expect(glides[1]!.at - glides[0]!.at).toBeCloseTo(0.1 * ch.pace);
      expect(glides[2]!.at - glides[0]!.at).toBeCloseTo(0.2 * ch.pace);
    }
  });

  it('shapes runs by the character: turn, inflections and swing', () => {
    let checked = 0;
    for (let seed = 1; seed < 60; seed += 1) {
      const ch = letterCharacter('text-i', seed, 0);
      const notes = letter('text-i', seed, 0);
      const base = [2, 4, 5, 7, 9];
      if (ch.turn === 1) [base[1], base[2]] = [base[2]!, base[1]!];
      expect(notes.map((n) => ('degree' in n ? n.degree : NaN))).toEqual(base.map((d, i) => d + ch.inflections[i]!));
      expect(notes[1]!.at).toBeCloseTo((0.15 + 0.15 * ch.swing) * ch.pace);
      checked += ch.turn === 1 ? 1 : 0;
    }
    expect(checked).toBeGreaterThan(0);
  });
});

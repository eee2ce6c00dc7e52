import { describe, expect, it } from 'vitest';
import { isFinish } from '../../model/finishIds';
import { isMaterialId } from '../../model/materialIds';
import { isMoodId } from '../../model/moodIds';
import { isWorldId } from '../../model/worldIds';
import { glyphs } from './glyphs/glyphs';
import { choiceOfBrush, PaletteCatalog, paletteGroups, subcategoryOf } from './PaletteCatalog';
import { worldLabel } from './worldLabel';

const allChoices = PaletteCatalog.flatMap((entry) => entry.choices.map((choice) => ({ entry, choice })));

describe('palette catalogue', () => {
  it('holds 497 choices in twenty categories, ids unique within each', () => {
    expect(PaletteCatalog).toHaveLength(20);
    expect(allChoices).toHaveLength(497);
    for (const entry of PaletteCatalog) expect(new Set(entry.choices.map((c) => c.id)).size).toBe(entry.choices.length);
  });

  it('gives every choice exactly one valid target', () => {
    for (const { choice } of allChoices) {
      const targets = [choice.brush, choice.world, choice.finish, choice.mood].filter((t) => t !== undefined);
      expect(targets, choice.id).toHaveLength(1);
      if (choice.brush) expect(isMaterialId(choice.brush), choice.brush).toBe(true);
      if (choice.world) expect(isWorldId(choice.world), choice.world).toBe(true);
      if (choice.finish) expect(isFinish(choice.finish), choice.finish).toBe(true);
      if (choice.mood) expect(isMoodId(choice.mood), choice.mood).toBe(true);
    }
  });

  it('has 437 glyphs, each named by the catalogue, and a glyph for every key it names', () => {
    const named = new Set<string>();
    for (const entry of PaletteCatalog) {
      named.add(entry.glyph);
      for (const sub of entry.subcategories ?? []) named.add(sub.glyph);
      for (const choice of entry.choices) named.add(choice.glyph);
    }
    expect(Object.keys(glyphs)).toHaveLength(437);
    expect([...named].filter((key) => !glyphs[key])).toEqual([]);
    expect(Object.keys(glyphs).filter((key) => !named.has(key))).toEqual([]);
    expect(
      Object.entries(glyphs)
        .filter(([, parts]) => parts.length === 0)
        .map(([key]) => key),
    ).toEqual([]);
  });

  it('cuts the catalogue into nine groups, brushes holding twelve categories', () => {
    expect(paletteGroups.map((g) => g.id)).toEqual(['world', 'brushes', 'text', 'sounds', 'colour', 'texture', 'material', 'mood', 'effect']);
    expect(paletteGroups[1]!.members).toHaveLength(12);
  });

  it('makes three Melodies choices of one glyph from the bells, the long one in Melodies', () => {
    const sounds = PaletteCatalog.find((e) => e.id === 'sounds')!;
    const bells = sounds.choices.filter((c) => c.glyph === 'sound-bells');
    expect(bells.map((c) => [c.id, c.soundLength])).toEqual([
      ['sound-bells-short', 'short'],
      ['sound-bells', 'mid'],
      ['sound-bells-long', 'long'],
    ]);
    expect(subcategoryOf(sounds, bells[2]!).id).toBe('melodies');
    const pine = PaletteCatalog.find((e) => e.id === 'tree')!;
    expect(subcategoryOf(pine, pine.choices[2]!).id).toBe('tree');
  });

  it('traces a brush back to the first category holding it', () => {
    expect(choiceOfBrush('lantern')?.category.id).toBe('lights');
    expect(choiceOfBrush('lantern')?.choice.id).toBe('lt-lantern');
    expect(choiceOfBrush('granite')?.choice.label).toBe('Granite');
    expect(choiceOfBrush('nothing')).toBeUndefined();
  });

  it.each([
    ['island', 'Floating Island'],
    ['dawn', 'Orchard'],
    ['night', 'Starfield'],
    ['meadow', 'Meadow'],
    ['elsewhere', 'World'],
  ])('labels the world %s as %s', (world, label) => {
    expect(worldLabel(world)).toBe(label);
  });

  it('spells the labels the lists give', () => {
    const label = (category: string, id: string) => PaletteCatalog.find((e) => e.id === category)!.choices.find((c) => c.id === id)?.label;
    expect(label('minerals', 'lapis-mineral')).toBe('Lapis lazuli');
    expect(label('lights', 'lt-street-lamp')).toBe('Street lamp');
    expect(label('sounds', 'sound-tone-long')).toBe('Pure');
    expect(label('colour', 'blue')).toBe('Blue');
    expect(PaletteCatalog.find((e) => e.id === 'colour')!.choices[0]!.finish).toBe('colour-d95763');
  });
});

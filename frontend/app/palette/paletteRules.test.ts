// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { activeCategory, activeChoice, toolLabel } from '../activeChoice';
import { initialCanvasState } from '../initialCanvasState';
import { matchesSearch, searchWords } from './matchesSearch';
import { composePalette } from '../composeCreations';
import { subcategoryOf } from './PaletteCatalog';
import { libraryWidth, palettePlacement, tooltipCentre } from './palettePlacement';
import { groupToggle, menuPaletteGroups, readHiddenCategories, withShown } from './paletteVisibility';

const { categories: PaletteCatalog, groups: paletteGroups } = composePalette();

describe('hidden palette categories', () => {
  it.each([
    ['not JSON', '{oops', []],
    ['not an array', '{"sounds":true}', []],
    ['nothing stored', null, []],
    ['unknown ids and repeats', '["wind","nope","wind",7]', ['wind']],
    ['all three sound subcategories', '["tones","melodies","rhythms"]', ['sounds']],
    ['two sound subcategories', '["tones","rhythms"]', []],
  ])('reads %s', (_name, text, expected) => {
    expect(readHiddenCategories(PaletteCatalog, text)).toEqual(expected);
  });

  it('shows by removing and hides by appending what is missing', () => {
    expect(withShown(['wind', 'fire'], ['fire'], true)).toEqual(['wind']);
    expect(withShown(['wind'], ['wind', 'fire'], false)).toEqual(['wind', 'fire']);
  });

  it('toggles a partly shown group to fully shown, a fully shown one to hidden', () => {
    const brushes = paletteGroups.find((g) => g.id === 'brushes')!.members;
    expect(groupToggle(brushes, ['wind']).shown).toBe(true);
    expect(
      groupToggle(
        brushes,
        brushes.map((m) => m.id),
      ).shown,
    ).toBe(true);
    expect(groupToggle(brushes, ['world']).shown).toBe(false);
    expect(groupToggle(brushes, []).ids).toHaveLength(12);
  });

  it('names the groups of the menu and shows a group while any member is shown', () => {
    const groups = menuPaletteGroups(paletteGroups, ['wind', 'sounds']);
    expect(groups.map((g) => g.label)).toEqual(['Worlds', 'Brushes', 'Texts', 'Sounds', 'Colours', 'Textures', 'Materials', 'Moods', 'Effects']);
    expect(groups.find((g) => g.id === 'brushes')!.shown).toBe(true);
    expect(groups.find((g) => g.id === 'sounds')!.shown).toBe(false);
  });
});

describe('palette search', () => {
  const stones = PaletteCatalog.find((e) => e.id === 'stone')!;
  const shown = (query: string, entry = stones) => entry.choices.filter((c) => matchesSearch(c, subcategoryOf(entry, c).id, searchWords(query))).map((c) => c.label);

  it('finds Granite only for the words stone and gran', () => {
    expect(shown('stone gran')).toEqual(['Granite']);
    expect(shown('  GRAN   stone ')).toEqual(['Granite']);
  });

  it('matches ids with hyphens as spaces, lettering styles and every choice for an empty query', () => {
    const letters = PaletteCatalog.find((e) => e.id === 'text')!;
    expect(shown('aurora', letters)).toEqual(['A']);
    expect(
      shown(
        'lapis',
        PaletteCatalog.find((e) => e.id === 'minerals')!,
      ),
    ).toEqual(['Lapis lazuli']);
    expect(shown('   ')).toHaveLength(16);
    expect(shown('zzz')).toEqual([]);
  });
});

describe('active choice and tool label', () => {
  const facts = (changes: Partial<typeof initialCanvasState>) => ({ ...initialCanvasState, ...changes });

  it('traces the lantern brush to Lights', () => {
    expect(activeCategory(PaletteCatalog, facts({ material: 'lantern' }))?.id).toBe('lights');
    expect(toolLabel(PaletteCatalog, facts({ material: 'lantern' }))).toEqual({ id: 'lt-lantern', label: 'Lantern' });
  });

  it.each([
    ['moving', { moving: true, material: 'river' }, { id: 'move', label: 'Move view' }],
    ['erasing', { erasing: true, material: 'river' }, { id: 'erase', label: 'Eraser' }],
    ['a colour', { colour: '#5d8fce', material: 'colour' }, { id: 'colour', label: 'Colour' }],
    ['a letter', { material: 'text-a' }, { id: 'text-a', label: 'A · Aurora' }],
    ['a finish over a brush', { material: 'river', finish: 'gold' }, { id: 'gold', label: 'Gold' }],
    ['nothing', {}, undefined],
  ] as const)('names %s', (_name, changes, expected) => {
    expect(toolLabel(PaletteCatalog, facts(changes))).toEqual(expected);
  });

  it('gives the colour glyph while a colour is set and nothing while erasing', () => {
    expect(activeChoice(PaletteCatalog, facts({ colour: '#d95763' }))).toEqual({ glyph: 'cat-colour' });
    expect(activeChoice(PaletteCatalog, facts({ erasing: true, material: 'river' }))).toBeUndefined();
  });
});

describe('palette placement', () => {
  it('moves beside the open Library panel and keeps tooltips inside the window', () => {
    expect(palettePlacement(1280, false, 280)).toEqual({ shiftX: 0, maxWidth: 1256 });
    expect(palettePlacement(1280, true, 250)).toEqual({ shiftX: 131, maxWidth: 994 });
    expect(libraryWidth(1280, 800)).toBe(232);
    expect(libraryWidth(1600, 1000)).toBe(280);
    expect(libraryWidth(200, 800)).toBe(176);
    expect(tooltipCentre(5, 40, 500)).toBe(32);
    expect(tooltipCentre(495, 40, 500)).toBe(468);
  });
});

// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { isFinish } from '../../model/finishIds';
import { isMaterialId } from '../../model/materialIds';
import { isMoodId } from '../../model/moodIds';
import { isWorldId } from '../../model/worldIds';
import { composePalette } from '../composeCreations';
import { mineralKinds } from '../../creations/minerals/mineralKinds';
import { metalKinds } from '../../creations/metals/metalKinds';
import { hasChineseTextInContext } from '../../i18n/chineseTable';
import { buildPaletteCatalog, choiceOfBrush, subcategoryOf } from './PaletteCatalog';
import { familyTables } from '../composeCreations';
import { worldLabel } from './worldLabel';

const { categories: PaletteCatalog, groups: paletteGroups, glyphs } = composePalette();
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
    expect(choiceOfBrush(PaletteCatalog, 'lantern')?.category.id).toBe('lights');
    expect(choiceOfBrush(PaletteCatalog, 'lantern')?.choice.id).toBe('lt-lantern');
    expect(choiceOfBrush(PaletteCatalog, 'granite')?.choice.label).toBe('Granite');
    expect(choiceOfBrush(PaletteCatalog, 'nothing')).toBeUndefined();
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

  it("lists the kinds the families place in each brush category in the lists' order, with their ids and glyphs", () => {
    const listed = (id: string) =>
      PaletteCatalog.find((e) => e.id === id)!.choices.map((c) => (c.glyph === c.id ? c.id : `${c.id}=${c.glyph}`) + (c.brush === c.id ? '' : `>${c.brush}`));
    expect(listed('ground')).toEqual(['soil', 'sand', 'clay', 'mud', 'dust', 'cliff', 'ridge', 'hill', 'dunes']);
    expect(listed('water')).toEqual(['river', 'stream', 'pond', 'lake', 'ocean', 'waterfall', 'spring=spring-water', 'waves', 'ripples', 'rain', 'mist', 'ice', 'snow']);
    expect(listed('wind')).toEqual(['breeze', 'gust', 'gale', 'whirlwind', 'twister']);
    expect(listed('fire')).toEqual(['candle', 'campfire', 'embers', 'roaring', 'floating', 'sparks']);
    expect(listed('lights')).toEqual([
      'torch',
      ...[
        'lamp',
        'oil-lamp>oillamp',
        'bulb',
        'flash',
        'spot',
        'chandelier',
        'candelabra',
        'neon',
        'street-lamp>streetlamp',
        'beacon',
        'sunbeam',
        'moonbeam',
        'glow-stick>glowstick',
        'strobe',
      ].map((entry) => `lt-${entry.includes('>') ? entry : `${entry}>${entry}`}`),
      'lt-lantern=lantern>lantern',
    ]);
    expect(listed('wood')).toEqual(['log', 'stump', 'driftwood', 'bark', 'twigs', 'planks']);
    expect(listed('metal')).toEqual([
      'iron-gate>irongate',
      'bronze-bell>bronzebell',
      'copper-spiral>spiral',
      'silver-chain>chain',
      'golden-arch>goldenarch',
      ...['lantern', 'wire', 'coil', 'gears', 'key', 'anchor', 'chime', 'ring', 'compass'],
    ]);
    const stones = ['granite', 'marble', 'limestone', 'sandstone', 'slate', 'basalt', 'obsidian', 'quartz', 'flint', 'chalk', 'pumice', 'jade'];
    expect(listed('stone')).toEqual(['boulder', 'stone', 'pebbles', 'gravel', ...stones.map((name) => `${name}-stone=stone-${name}>${name}`)]);
    const gems = [
      'diamond',
      'ruby',
      'emerald',
      'sapphire',
      'amethyst',
      'topaz',
      'opal',
      'garnet',
      'turquoise',
      'aquamarine',
      'citrine',
      'peridot',
      'onyx',
      'lapis',
      'malachite',
      'pyrite',
    ];
    expect(listed('minerals')).toEqual(gems.map((name) => `${name}-mineral=gem-${name}>${name}`));
    expect(listed('plants')).toEqual(
      'vine ivy moss grass reeds bamboo ferns flowers roses lilies sunflowers sprouts bushes brambles cacti seaweed roots branch leaves petals seeds mushrooms'.split(' '),
    );
    expect(listed('tree')).toEqual([
      'trees',
      'oak',
      'pine',
      'birch',
      'willow',
      'palm',
      ...'maple cherry apple cedar baobab acacia redwood banyan'.split(' ').map((id) => `${id}=tree-${id}`),
    ]);
    expect(listed('animals')).toEqual(
      'bird owl swan hummingbird fish koi whale jellyfish seahorse butterfly moth bee dragonfly firefly ladybird snail fox deer rabbit wolf cat frog turtle hedgehog dragon phoenix magical-creature'.split(
        ' ',
      ),
    );
  });

  it('refuses two kinds at one place, two choices with one id and two kinds with one glyph', () => {
    const place = (changes: object) => ({ ...mineralKinds, topaz: { ...mineralKinds.topaz!, palette: { ...mineralKinds.topaz!.palette!, ...changes } } });
    const withMinerals = (minerals: typeof mineralKinds) => familyTables.kinds.map((m) => (m === mineralKinds ? minerals : m));
    expect(() => buildPaletteCatalog(withMinerals(place({ places: [{ category: 'minerals', order: 1 }] })))).toThrow(
      /minerals category has two choices at place 1 or with the id "topaz": diamond, topaz/,
    );
    expect(() => buildPaletteCatalog(withMinerals(place({ places: [{ category: 'minerals', order: 40, id: 'ruby-mineral' }] })))).toThrow(/"ruby-mineral": ruby, topaz/);
    expect(() => buildPaletteCatalog(withMinerals(place({ glyphKey: 'gem-ruby' })))).toThrow('Two kinds draw the palette glyph "gem-ruby"');
    expect(() => buildPaletteCatalog(withMinerals(place({ glyphKey: 'cat-world' })))).toThrow('Kinds draw glyphs the palette already has: cat-world');
    expect(buildPaletteCatalog(familyTables.kinds.filter((m) => m !== metalKinds)).categories.find((e) => e.id === 'metal')!.choices).toEqual([]);
  });

  it('finds a Chinese text for every category and choice label, so a new kind needs its line in the Chinese table', () => {
    const untranslated = allChoices.filter(({ entry, choice }) => !hasChineseTextInContext(subcategoryOf(entry, choice).id, choice.label)).map(({ choice }) => choice.label);
    expect(untranslated).toEqual([]);
    expect(PaletteCatalog.filter((entry) => !hasChineseTextInContext(entry.id, entry.label)).map((entry) => entry.label)).toEqual([]);
    expect(hasChineseTextInContext('minerals', 'Geode')).toBe(false);
  });
});

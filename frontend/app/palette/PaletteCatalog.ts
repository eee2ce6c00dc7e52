import { colourSwatches } from '../../model/colourSwatches';
import { colourFinish, type FinishId } from '../../model/finishIds';
import type { BrushCategoryId, KindManifest } from '../../creations/contract/KindManifest';
import type { Glyph } from '../../creations/drawing/glyphShapes';
import type { CreationKind, MaterialId } from '../../model/materialIds';
import type { MoodId } from '../../model/moodIds';
import type { SoundBase } from '../../model/soundMaterials';
import type { WorldId } from '../../model/worldIds';
import { soundLengths, soundVariant, type SoundLength } from '../../sound/soundCatalogue';
import { buildGlyphTable } from './glyphs/glyphs';

/** One thing the palette lets the user pick; exactly one of the four targets is set. */
export interface PaletteChoice {
  /** unique within its category */
  readonly id: string;
  /** English; shown through `translateInContext` with the subcategory or category id */
  readonly label: string;
  /** a key of `glyphs` */
  readonly glyph: string;
  readonly brush?: MaterialId;
  readonly world?: WorldId;
  readonly finish?: FinishId;
  readonly mood?: MoodId;
  readonly soundLength?: SoundLength;
}

export type PaletteGroupId = 'world' | 'brushes' | 'text' | 'sounds' | 'colour' | 'texture' | 'material' | 'mood' | 'effect';

export interface PaletteCategory {
  readonly id: string;
  /** English */
  readonly label: string;
  /** "#" and six hex digits: its glyphs' colour and the brush cursor's */
  readonly color: string;
  readonly glyph: string;
  readonly group: PaletteGroupId;
  readonly choices: readonly PaletteChoice[];
  readonly subcategories?: readonly PaletteCategory[];
}

export interface PaletteGroup {
  readonly id: PaletteGroupId;
  readonly members: readonly PaletteCategory[];
}

type Target = 'brush' | 'world' | 'finish' | 'mood';

/** An entry: an id, or an id with a different label, glyph or target. */
type Entry = string | readonly [id: string, changes: { label?: string; glyph?: string; target?: string }];

const capitalised = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

function choices(target: Target, entries: readonly Entry[]): PaletteChoice[] {
  return entries.map((entry) => {
    const [id, changes] = typeof entry === 'string' ? [entry, {}] : entry;
    return {
      id,
      label: changes.label ?? capitalised(id),
      glyph: changes.glyph ?? id,
      [target]: changes.target ?? id,
    } as PaletteChoice;
  });
}

function category(id: string, label: string, color: string, group: PaletteGroupId, target: Target, entries: readonly Entry[]): PaletteCategory {
  return { id, label, color, glyph: `cat-${id}`, group, choices: choices(target, entries) };
}

function soundCategory(id: string, label: string, color: string, bases: readonly (readonly [SoundBase, string?])[]): PaletteCategory {
  const built: PaletteChoice[] = [];
  for (const [base, label] of bases) {
    for (const length of soundLengths) {
      const variant = soundVariant(base, length);
      built.push({
        id: variant,
        label: label ?? capitalised(base.slice('sound-'.length)),
        glyph: base,
        brush: variant,
        soundLength: length,
      });
    }
  }
  return { id, label, color, glyph: `cat-${id}`, group: 'sounds', choices: built };
}

const tones = soundCategory('tones', 'Tones', '#c8b0e8', [
  ['sound-tone', 'Pure'],
  ['sound-warm'],
  ['sound-glass'],
  ['sound-hum'],
  ['sound-flute'],
  ['sound-reed'],
  ['sound-brass'],
  ['sound-strings'],
  ['sound-organ'],
  ['sound-choir'],
  ['sound-crystal'],
  ['sound-electric'],
]);
const melodies = soundCategory('melodies', 'Melodies', '#e4be73', [
  ['sound-melody', 'Harp'],
  ['sound-bells'],
  ['sound-musicbox', 'Music box'],
  ['sound-arpeggio'],
  ['sound-lullaby'],
  ['sound-ascending'],
  ['sound-descending'],
  ['sound-pendulum'],
  ['sound-spiral'],
  ['sound-starlight'],
  ['sound-echo'],
  ['sound-ostinato'],
]);
const rhythms = soundCategory('rhythms', 'Rhythms', '#e895b2', [
  ['sound-rhythm', 'Wood blocks'],
  ['sound-pulse'],
  ['sound-ticks'],
  ['sound-shuffle'],
  ['sound-kick', 'Kick drum'],
  ['sound-snare'],
  ['sound-hat', 'Hi-hat'],
  ['sound-clap', 'Claps'],
  ['sound-shaker'],
  ['sound-tom', 'Toms'],
  ['sound-waltz'],
  ['sound-clave'],
]);

const letters = 'abcdefghijklmnopqrstuvwxyz'.split('');

const colourChoices: PaletteChoice[] = colourSwatches.map((swatch) => ({
  id: swatch.name.toLowerCase(),
  label: swatch.name,
  glyph: swatch.name.toLowerCase(),
  finish: colourFinish(swatch.value),
}));

const effectLabels: readonly (readonly [string, string, { glyph?: string; target?: string }?])[] = [
  ['fx-particles', 'Particles'],
  ['fx-explosion', 'Explosion'],
  ['lightning', 'Lightning', { target: 'fx-lightning' }],
  ['fx-aurora', 'Northern lights'],
  ['fx-bigbang', 'Big bang'],
  ['fx-glow', 'Glow', { glyph: 'glow' }],
  ['starlight', 'Starlight', { target: 'fx-starlight' }],
  ['fx-bloom', 'Bloom'],
  ['fx-halo', 'Halo'],
  ['fx-rays', 'Rays'],
  ['fx-flare', 'Flare'],
  ['fx-sparkle', 'Sparkle'],
  ['fx-shimmer', 'Shimmer'],
  ['fx-haze', 'Haze'],
  ['fx-fog', 'Fog', { glyph: 'fog' }],
  ['fx-smoke', 'Smoke', { glyph: 'smoke' }],
  ['fx-blur', 'Blur'],
  ['fx-shadow', 'Shadow'],
  ['fx-outline', 'Outline'],
  ['fx-trail', 'Trail'],
  ['fx-echo', 'Echo'],
  ['fx-prism', 'Prism'],
  ['fx-glitch', 'Glitch'],
  ['fx-pixelate', 'Pixelate'],
];

/** The Worlds category, first in the palette. */
export const worldCategory: PaletteCategory = category('world', 'Worlds', '#aeb7d4', 'world', 'world', [
  'blank',
  ['island', { label: 'Floating Island' }],
  'valley',
  ['night', { label: 'Starfield' }],
  ['planet', { label: 'Tiny planet' }],
  'dreamscape',
  ['dawn', { label: 'Orchard', glyph: 'orchard' }],
  ['dusk', { label: 'Harbour', glyph: 'harbour' }],
  'cavern',
  'reef',
  'desert',
  'tundra',
  'mountains',
  'meadow',
]);

/** The brush categories, whose choices the families' manifests give, in palette order. */
const brushCategories: readonly (readonly [id: BrushCategoryId, label: string, color: string])[] = [
  ['ground', 'Grounds', '#d2b48a'],
  ['water', 'Waters', '#7fc4e6'],
  ['wind', 'Winds', '#a9d6d6'],
  ['fire', 'Fires', '#f2a56a'],
  ['lights', 'Lights', '#f4d88a'],
  ['wood', 'Woods', '#cfa972'],
  ['metal', 'Metals', '#c3ccd1'],
  ['stone', 'Stones', '#b9b2aa'],
  ['minerals', 'Minerals', '#c9a0e0'],
  ['plants', 'Plants', '#8fcf7a'],
  ['tree', 'Trees', '#78ab6c'],
  ['animals', 'Animals', '#d8b9a2'],
];

/** The categories after the brushes, in palette order. */
const laterCategories: readonly PaletteCategory[] = [
  category(
    'text',
    'Texts',
    '#c8afe8',
    'text',
    'brush',
    letters.map((l): Entry => [`text-${l}`, { label: l.toUpperCase() }]),
  ),
  {
    id: 'sounds',
    label: 'Sounds',
    color: '#c8b0e8',
    glyph: 'cat-sounds',
    group: 'sounds',
    choices: [...tones.choices, ...melodies.choices, ...rhythms.choices],
    subcategories: [tones, melodies, rhythms],
  },
  { id: 'colour', label: 'Colours', color: '#a7c8dc', glyph: 'cat-colour', group: 'colour', choices: colourChoices },
  category('texture', 'Textures', '#c7a6e8', 'texture', 'finish', [
    'smooth',
    'rough',
    'bumpy',
    'grainy',
    'fuzzy',
    'furry',
    'feathery',
    'silky',
    'velvet',
    'woolly',
    'scaly',
    'spiky',
    'prickly',
    'ridged',
    'wrinkled',
    'cracked',
    'crumbly',
    'flaky',
    'peeling',
    'dotted',
    'speckled',
    'striped',
    'swirled',
    'woven',
    'knitted',
    'quilted',
    'lacy',
    'braided',
    'mesh',
    'dappled',
    'marbled',
    'veined',
    'pitted',
    'pebbled',
    'sandy',
    'powdery',
    'sticky',
    'slimy',
    'dewy',
    'frosted',
    'glossy',
    'matte',
    'shimmering',
    'sparkling',
    'glittery',
    'misty',
    'hazy',
    'bubbly',
    'foamy',
    'starry',
  ]),
  category('material', 'Materials', '#e6c76a', 'material', 'finish', [
    ['stone-material', { label: 'Stone', glyph: 'stone', target: 'stone' }],
    'marble',
    'brick',
    ['clay-material', { label: 'Clay', glyph: 'clay', target: 'clay' }],
    ['wood-material', { label: 'Wood', target: 'wood' }],
    'bark',
    'bamboo',
    'straw',
    'paper',
    'cloth',
    'silk',
    'leather',
    'wool',
    'rope',
    ['glass-material', { label: 'Glass', target: 'glass' }],
    ['crystal-material', { label: 'Crystal', target: 'crystal' }],
    ['ice-material', { label: 'Ice', glyph: 'ice', target: 'ice' }],
    ['snow-material', { label: 'Snow', glyph: 'snow', target: 'snow' }],
    ['water-material', { label: 'Water', target: 'water' }],
    'gold',
    'silver',
    'copper',
    'bronze',
    'iron',
    'steel',
    'pearl',
    'amber',
    'jade',
    'ruby',
    'opal',
    'obsidian',
    'ceramic',
    'porcelain',
    'wax',
    'honey',
    'jelly',
    'candy',
    'chocolate',
    'smoke',
    ['cloud-material', { label: 'Cloud', target: 'cloud' }],
    'light',
    'shadow',
    'starlight',
    'moonstone',
    'rainbow',
    ['flame-material', { label: 'Flame', target: 'flame' }],
    'lava',
    'ink',
    'watercolour',
  ]),
  category('mood', 'Moods', '#f0a6c0', 'mood', 'mood', [
    'natural',
    'dawn',
    'morning',
    'noon',
    'golden',
    'sunset',
    'dusk',
    'twilight',
    'moonlit',
    'midnight',
    'foggy',
    'misty',
    'hazy',
    'overcast',
    'stormy',
    'rainy',
    'snowy',
    'frozen',
    'dreamy',
    'cozy',
    'warm',
    'cool',
    'fiery',
    'vivid',
    'muted',
    'pastel',
    'faded',
    'vintage',
    'sepia',
    'noir',
    'neon',
    'gloomy',
    'cheerful',
    'calm',
    'mysterious',
    'eerie',
    'haunted',
    'tropical',
    ['spring', { glyph: 'spring-season' }],
    'summer',
    'autumn',
    'winter',
  ]),
  category(
    'effect',
    'Effects',
    '#9ec0f0',
    'effect',
    'brush',
    effectLabels.map(([id, label, more]): Entry => [id, { label, ...more }]),
  ),
];

/** The colour category, whose choices set colour finishes. */
export const colourCategory: PaletteCategory = laterCategories.find((entry) => entry.id === 'colour')!;

/** Every category of the palette in palette order, its groups and every glyph by key. */
export interface PaletteCatalogue {
  readonly categories: PaletteCatalog;
  readonly groups: readonly PaletteGroup[];
  readonly glyphs: Readonly<Record<string, Glyph>>;
}

/**
 * Builds the palette from the families' manifests: each kind's places and glyph.
 * Refuses two choices with one id or one place in a category, and two kinds with one glyph key.
 */
export function buildPaletteCatalog(manifests: readonly KindManifest[]): PaletteCatalogue {
  const placed = new Map<BrushCategoryId, { order: number; choice: PaletteChoice }[]>();
  const kindGlyphs: Record<string, Glyph> = {};
  for (const manifest of manifests) {
    for (const [kind, entry] of Object.entries(manifest) as [CreationKind, NonNullable<KindManifest[CreationKind]>][]) {
      if (!entry.palette) continue;
      const glyph = entry.palette.glyphKey ?? kind;
      if (glyph in kindGlyphs) throw new Error(`Two kinds draw the palette glyph "${glyph}"`);
      kindGlyphs[glyph] = entry.palette.glyph;
      for (const place of entry.palette.places) {
        const id = place.id ?? kind;
        const list = placed.get(place.category) ?? [];
        const clash = list.find((other) => other.order === place.order || other.choice.id === id);
        if (clash) throw new Error(`The palette's ${place.category} category has two choices at place ${place.order} or with the id "${id}": ${clash.choice.brush}, ${kind}`);
        list.push({ order: place.order, choice: { id, label: place.label ?? capitalised(id), glyph, brush: kind } });
        placed.set(place.category, list);
      }
    }
  }
  const brushes = brushCategories.map(([id, label, color]): PaletteCategory => ({
    id,
    label,
    color,
    glyph: `cat-${id}`,
    group: 'brushes',
    choices: (placed.get(id) ?? []).sort((a, b) => a.order - b.order).map((entry) => entry.choice),
  }));
  const categories = [worldCategory, ...brushes, ...laterCategories];
  return { categories, groups: groupsOf(categories), glyphs: buildGlyphTable(kindGlyphs) };
}

/** The ordered list of the palette's categories. */
export type PaletteCatalog = readonly PaletteCategory[];

/** The catalogue cut into runs of consecutive categories of one group. */
function groupsOf(categories: PaletteCatalog): readonly PaletteGroup[] {
  return categories.reduce<{ id: PaletteGroupId; members: PaletteCategory[] }[]>((groups, entry) => {
    const last = groups[groups.length - 1];
    if (last && last.id === entry.group) last.members.push(entry);
    else groups.push({ id: entry.group, members: [entry] });
    return groups;
  }, []);
}

/** The subcategory holding the choice, else the category: a label's translation context. */
export function subcategoryOf(owner: PaletteCategory, choice: PaletteChoice): PaletteCategory {
  return owner.subcategories?.find((sub) => sub.choices.some((c) => c.id === choice.id)) ?? owner;
}

/** The first category in palette order with a choice of this brush, and that choice. */
export function choiceOfBrush(catalog: PaletteCatalog, brush: string): { category: PaletteCategory; choice: PaletteChoice } | undefined {
  for (const entry of catalog) {
    const choice = entry.choices.find((c) => c.brush === brush);
    if (choice) return { category: entry, choice };
  }
  return undefined;
}

export function categoryById(catalog: PaletteCatalog, id: string): PaletteCategory | undefined {
  return catalog.find((entry) => entry.id === id);
}

import type { PaintStyle } from './paintStyles';

/** The 50 texture finishes. */
export const textureFinishes = [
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
] as const;

/** The 49 material finishes. */
export const materialFinishes = [
  'gold',
  'silver',
  'copper',
  'ice',
  'pearl',
  'stone',
  'marble',
  'brick',
  'clay',
  'wood',
  'bark',
  'bamboo',
  'straw',
  'paper',
  'cloth',
  'silk',
  'leather',
  'wool',
  'rope',
  'glass',
  'crystal',
  'snow',
  'water',
  'bronze',
  'iron',
  'steel',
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
  'cloud',
  'light',
  'shadow',
  'starlight',
  'moonstone',
  'rainbow',
  'flame',
  'lava',
  'ink',
  'watercolour',
] as const;

export type TextureFinish = (typeof textureFinishes)[number];
export type MaterialFinish = (typeof materialFinishes)[number];
/** "colour-", six lower-case hex digits and, for a style but matte, "-" and the style. */
export type ColourFinish = `colour-${string}`;
export type FinishId = 'erase' | ColourFinish | TextureFinish | MaterialFinish;

/** The four layers of a surface, in drawing order. */
export const surfaceLayers = ['material', 'colour', 'texture', 'erasure'] as const;
export type SurfaceLayerName = (typeof surfaceLayers)[number];

const colourFinishPattern = /^colour-[0-9a-f]{6}(?:-metallic|-pastel|-glossy)?$/;
const textureSet: ReadonlySet<string> = new Set(textureFinishes);
const materialFinishSet: ReadonlySet<string> = new Set(materialFinishes);

export function isColourFinish(value: unknown): value is ColourFinish {
  return typeof value === 'string' && colourFinishPattern.test(value);
}

export function isTextureFinish(value: unknown): value is TextureFinish {
  return typeof value === 'string' && textureSet.has(value);
}

export function isMaterialFinish(value: unknown): value is MaterialFinish {
  return typeof value === 'string' && materialFinishSet.has(value);
}

export function isFinish(value: unknown): value is FinishId {
  return value === 'erase' || isColourFinish(value) || isTextureFinish(value) || isMaterialFinish(value);
}

/** The colour finish of a "#rrggbb" colour (either case) in a paint style. */
export function colourFinish(hex: string, style: PaintStyle = 'matte'): ColourFinish {
  const digits = hex.replace(/^#/, '').toLowerCase();
  return style === 'matte' ? `colour-${digits}` : `colour-${digits}-${style}`;
}

/** "#" and the six hex digits of a colour finish. */
export function finishColour(finish: ColourFinish): string {
  return `#${finish.slice(7, 13)}`;
}

/** The paint style of a colour finish; `matte` without a suffix. */
export function finishStyle(finish: ColourFinish): PaintStyle {
  const suffix = finish.slice(14);
  return suffix === 'metallic' || suffix === 'pastel' || suffix === 'glossy' ? suffix : 'matte';
}

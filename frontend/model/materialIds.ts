import { effectMaterials, type EffectMaterialId } from './effectNames';
import { letterMaterials, type LetterMaterialId } from './letterMaterials';
import { soundMaterials, type SoundMaterialId } from './soundMaterials';

/** The 166 creation kinds. */
export const creationKinds = [
  'vine', 'river', 'flowers', 'embers', 'breeze', 'rain', 'clouds', 'candle', 'crystals', 'sand',
  'branch', 'roots', 'chain', 'spiral', 'butterfly', 'fish', 'soil', 'clay', 'mud', 'stone',
  'pebbles', 'gravel', 'stream', 'pond', 'lake', 'ocean', 'waterfall', 'spring', 'mist', 'ice',
  'snow', 'moonwater', 'gust', 'gale', 'whirlwind', 'twister', 'campfire', 'roaring', 'floating',
  'sparks', 'log', 'stump', 'driftwood', 'twigs', 'planks', 'wire', 'ivy', 'moss', 'grass', 'reeds',
  'bamboo', 'ferns', 'roses', 'lilies', 'sunflowers', 'sprouts', 'bushes', 'brambles', 'cacti',
  'seaweed', 'irongate', 'bronzebell', 'goldenarch', 'lantern', 'coil', 'gears', 'key', 'anchor',
  'chime', 'ring', 'compass', 'waves', 'ripples', 'torch', 'lamp', 'oillamp', 'bulb', 'flash',
  'spot', 'chandelier', 'candelabra', 'neon', 'streetlamp', 'beacon', 'sunbeam', 'moonbeam',
  'glowstick', 'strobe', 'diamond', 'ruby', 'emerald', 'sapphire', 'amethyst', 'topaz', 'opal',
  'garnet', 'turquoise', 'aquamarine', 'citrine', 'peridot', 'onyx', 'lapis', 'malachite', 'pyrite',
  'bird', 'owl', 'swan', 'hummingbird', 'dust', 'cliff', 'ridge', 'hill', 'dunes', 'bark', 'leaves',
  'petals', 'seeds', 'mushrooms', 'koi', 'whale', 'jellyfish', 'seahorse', 'moth', 'bee',
  'dragonfly', 'firefly', 'ladybird', 'snail', 'boulder', 'granite', 'marble', 'limestone',
  'sandstone', 'slate', 'basalt', 'obsidian', 'quartz', 'flint', 'chalk', 'pumice', 'jade', 'fox',
  'deer', 'rabbit', 'wolf', 'cat', 'frog', 'turtle', 'hedgehog', 'trees', 'oak', 'pine', 'birch',
  'willow', 'palm', 'maple', 'cherry', 'apple', 'cedar', 'baobab', 'acacia', 'redwood', 'banyan',
  'dragon', 'phoenix', 'magical-creature',
] as const;

export type CreationKind = (typeof creationKinds)[number];

/** What a stroke paints. */
export type MaterialId = CreationKind | SoundMaterialId | LetterMaterialId | EffectMaterialId | 'colour';

/** All 325 material ids: creation kinds, sounds, letters, effects, then `colour`. */
export const materialIds: readonly MaterialId[] = [
  ...creationKinds,
  ...soundMaterials,
  ...letterMaterials,
  ...effectMaterials,
  'colour',
];

const materialSet: ReadonlySet<string> = new Set(materialIds);

export function isMaterialId(value: unknown): value is MaterialId {
  return typeof value === 'string' && materialSet.has(value);
}

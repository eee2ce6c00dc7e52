import type { CreationKind } from '../model/materialIds';

const byLevel: readonly (readonly [number, readonly CreationKind[]])[] = [
  [1, ['fish']],
  [0.95, ['diamond']],
  [0.9, ['dragon', 'phoenix', 'magical-creature', 'crystals', 'spiral', 'roots', 'opal']],
  [0.85, ['firefly', 'whale', 'flowers', 'vine', 'moonwater', 'amethyst', 'chandelier', 'moonbeam', 'quartz', 'cherry']],
  [0.8, ['wolf', 'cat', 'frog', 'deer', 'fox', 'koi', 'jellyfish', 'bird', 'hummingbird', 'butterfly', 'chain', 'ruby', 'emerald', 'sapphire', 'lapis', 'sunbeam', 'mushrooms', 'obsidian', 'jade']],
  [0.75, ['hedgehog', 'rabbit', 'moth', 'bee', 'dragonfly', 'seahorse', 'owl', 'candle', 'branch', 'topaz', 'aquamarine', 'citrine', 'flash', 'candelabra', 'goldenarch', 'chime', 'roses', 'lilies', 'sunflowers', 'petals', 'willow', 'maple', 'apple']],
  [0.7, ['turtle', 'ladybird', 'swan', 'clouds', 'embers', 'ice', 'campfire', 'roaring', 'floating', 'onyx', 'pyrite', 'torch', 'neon', 'beacon', 'glowstick', 'bronzebell', 'lantern', 'ivy', 'ferns', 'marble', 'trees', 'oak', 'birch', 'palm', 'baobab', 'redwood', 'banyan']],
  [0.65, ['snail', 'spring', 'twister', 'whirlwind', 'sparks', 'garnet', 'turquoise', 'peridot', 'oillamp', 'bulb', 'key', 'ring', 'compass', 'sprouts', 'bamboo', 'ridge', 'leaves', 'basalt', 'flint', 'pine', 'cedar', 'acacia']],
  [0.6, ['breeze', 'rain', 'sand', 'clay', 'stone', 'pebbles', 'stream', 'waterfall', 'gust', 'gale', 'wire', 'malachite', 'lamp', 'spot', 'streetlamp', 'irongate', 'coil', 'gears', 'anchor', 'grass', 'reeds', 'cacti', 'seaweed', 'hill', 'dunes', 'seeds', 'slate']],
  [0.55, ['river', 'gravel', 'pond', 'ocean', 'waves', 'driftwood', 'planks', 'strobe', 'moss', 'bushes', 'brambles', 'cliff', 'boulder', 'granite', 'limestone', 'sandstone']],
  [0.5, ['soil', 'mud', 'lake', 'mist', 'snow', 'ripples', 'twigs', 'log', 'stump', 'dust', 'bark', 'chalk', 'pumice']],
];

/** The loudness of each creation kind's birth figure. */
export const creationLevels: ReadonlyMap<CreationKind, number> = new Map(
  byLevel.flatMap(([level, kinds]) => kinds.map((kind) => [kind, level] as const)),
);

/** The loudness of every effect material's figure. */
export const effectFigureLevel = 0.55;

import { catLayout } from './catLayout';
import { deerLayout } from './deerLayout';
import { foxLayout } from './foxLayout';
import { frogLayout } from './frogLayout';
import { hedgehogLayout } from './hedgehogLayout';
import { ladybirdLayout } from './ladybirdLayout';
import { magicalCreatureLayout } from './magicalCreatureLayout';
import { rabbitLayout } from './rabbitLayout';
import { snailLayout } from './snailLayout';
import { turtleLayout } from './turtleLayout';
import { wolfLayout } from './wolfLayout';
import { dragonLayout } from './dragonLayout';
import { koiLayout } from './koiLayout';
// FLIER-IMPORTS

/** Every animal's pure layout, by material id. */
export const animalLayouts = {
  cat: catLayout,
  wolf: wolfLayout,
  fox: foxLayout,
  deer: deerLayout,
  rabbit: rabbitLayout,
  hedgehog: hedgehogLayout,
  turtle: turtleLayout,
  frog: frogLayout,
  snail: snailLayout,
  ladybird: ladybirdLayout,
  'magical-creature': magicalCreatureLayout,
  dragon: dragonLayout,
  koi: koiLayout,
  // FLIER-ENTRIES
} as const;

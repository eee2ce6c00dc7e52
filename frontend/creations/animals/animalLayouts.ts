import { catLayout } from './catLayout';
import { deerLayout } from './deerLayout';
import { foxLayout } from './foxLayout';
import { hedgehogLayout } from './hedgehogLayout';
import { rabbitLayout } from './rabbitLayout';
import { turtleLayout } from './turtleLayout';
import { wolfLayout } from './wolfLayout';

/** Every land animal's pure layout, by material id. */
export const animalLayouts = {
  cat: catLayout,
  wolf: wolfLayout,
  fox: foxLayout,
  deer: deerLayout,
  rabbit: rabbitLayout,
  hedgehog: hedgehogLayout,
  turtle: turtleLayout,
} as const;

import { catLayout } from './catLayout';
import { wolfLayout } from './wolfLayout';

/** Every land animal's pure layout, by material id. */
export const animalLayouts = {
  cat: catLayout,
  wolf: wolfLayout,
} as const;

import type { ViewFactory } from '../contract/CreationView';
import { CatView } from './CatView';
import { WolfView } from './WolfView';

/** The land animals' view factories, by material id. */
export const animalViews = {
  cat: (stroke) => new CatView(stroke),
  wolf: (stroke) => new WolfView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;

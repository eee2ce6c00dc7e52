import { letterMaterials, type LetterMaterialId } from '../../model/letterMaterials';
import type { ViewFactory } from '../contract/CreationView';
import { LetterView, type LetterShared } from './LetterView';

/** The plain view factories of the lettering brushes `text-a` to `text-z`, by material id, all reading `shared`. */
export function letterViews(shared: LetterShared): Readonly<Record<LetterMaterialId, ViewFactory>> {
  const views = {} as Record<LetterMaterialId, ViewFactory>;
  for (const material of letterMaterials) views[material] = (stroke) => new LetterView(stroke, shared);
  return views;
}

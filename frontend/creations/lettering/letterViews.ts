import { letterMaterials, type LetterMaterialId } from '../../model/letterMaterials';
import type { ViewFactory } from '../contract/CreationView';
import { LetterView } from './LetterView';

function table(): Record<LetterMaterialId, ViewFactory> {
  const views = {} as Record<LetterMaterialId, ViewFactory>;
  for (const material of letterMaterials) views[material] = (stroke) => new LetterView(stroke);
  return views;
}

/** The plain view factories of the lettering brushes `text-a` to `text-z`, by material id. */
export const letterViews: Readonly<Record<LetterMaterialId, ViewFactory>> = table();

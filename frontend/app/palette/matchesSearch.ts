import { translateInContext } from '../../i18n/translate';
import { isLetterMaterial } from '../../model/letterMaterials';
import { letterStyleNames } from './letterStyleNames';
import type { PaletteChoice } from './PaletteCatalog';

/** The query's words: lower case, split on white space. */
export function searchWords(query: string): string[] {
  return query
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => word !== '');
}

/** Whether every word occurs in the choice's translated and English labels, its id and its lettering style. */
export function matchesSearch(choice: PaletteChoice, context: string, words: readonly string[]): boolean {
  if (words.length === 0) return true;
  const style = choice.brush && isLetterMaterial(choice.brush) ? letterStyleNames[choice.brush].name : '';
  const text = [translateInContext(context, choice.label), choice.label, choice.id.replace(/-/g, ' '), style].join(' ').toLowerCase();
  return words.every((word) => text.includes(word));
}

import type { CanvasState } from '../canvas/CanvasState';
import { translate, translateInContext } from '../i18n/translate';
import { isLetterMaterial } from '../model/letterMaterials';
import { letterStyleNames } from './palette/letterStyleNames';
import { colourCategory, subcategoryOf, type PaletteCatalog, type PaletteCategory, type PaletteChoice } from './palette/PaletteCatalog';

type ToolFacts = Pick<CanvasState, 'erasing' | 'moving' | 'finish' | 'material' | 'colour'>;

/** A choice is active when neither erasing nor moving and it selects the finish, or without a finish the brush. */
export function isActiveChoice(choice: PaletteChoice, facts: ToolFacts): boolean {
  if (facts.erasing || facts.moving) return false;
  if (facts.finish !== undefined) return choice.finish === facts.finish;
  return facts.material !== undefined && choice.brush === facts.material;
}

/** The colour category while a colour is set, else the first category with an active choice. */
export function activeCategory(catalog: PaletteCatalog, facts: ToolFacts): PaletteCategory | undefined {
  if (facts.colour !== undefined) return colourCategory;
  return catalog.find((entry) => entry.choices.some((choice) => isActiveChoice(choice, facts)));
}

export type ActiveChoice = PaletteChoice | { readonly glyph: 'cat-colour' };

export function activeChoice(catalog: PaletteCatalog, facts: ToolFacts): ActiveChoice | undefined {
  if (facts.colour !== undefined) return { glyph: 'cat-colour' };
  return activeCategory(catalog, facts)?.choices.find((choice) => isActiveChoice(choice, facts));
}

export interface ToolLabel {
  readonly id: string;
  readonly label: string;
}

/** The Properties panel's title for the current tool, translated. */
export function toolLabel(catalog: PaletteCatalog, facts: ToolFacts): ToolLabel | undefined {
  if (facts.moving) return { id: 'move', label: translate('Move view') };
  if (facts.erasing) return { id: 'erase', label: translate('Eraser') };
  if (facts.colour !== undefined) return { id: facts.finish ?? 'colour', label: translate('Colour') };
  const owner = activeCategory(catalog, facts);
  const choice = owner?.choices.find((c) => isActiveChoice(c, facts));
  if (!owner || !choice) return undefined;
  if (choice.brush && isLetterMaterial(choice.brush)) {
    return { id: choice.id, label: `${choice.label} · ${translate(letterStyleNames[choice.brush].name)}` };
  }
  return { id: choice.id, label: translateInContext(subcategoryOf(owner, choice).id, choice.label) };
}

import { buildMaterialRegistry, type ViewTable } from '../canvas/buildMaterialRegistry';
import type { CanvasCreations } from '../canvas/CanvasCreations';
import { animalViews } from '../creations/animals/animalViews';
import { brushViews } from '../creations/brushes/brushViews';
import { fireViews } from '../creations/fire/fireViews';
import { createInscriptionPen, createInscriptions } from '../creations/lettering/LetterPen';
import { metalViews } from '../creations/metals/metalViews';
import { windViews } from '../creations/wind/windViews';
import { movingWaterViews } from '../creations/waters/movingWaterViews';
import { waterBodyViews } from '../creations/waters/waterBodyViews';

/** Every creation family's view table; a new family adds its line here. */
export const viewTables: readonly ViewTable[] = [
  waterBodyViews,
  movingWaterViews,
  brushViews,
  fireViews,
  metalViews,
  animalViews,
  windViews,
];

/**
 * Builds what the canvas paints with from every family. `report` hears once
 * which materials have no view of their own yet (they paint with the interim view).
 */
export function composeCreations(report: (text: string) => void, tables: readonly ViewTable[] = viewTables): CanvasCreations {
  const built = buildMaterialRegistry(tables);
  if (built.missing.length > 0) {
    report(`${built.missing.length} materials have no view yet and paint with the interim view: ${built.missing.join(', ')}`);
  }
  return { registry: built.registry, createInscriptionPen, createInscriptions };
}

import type { CanvasCreations } from '../canvas/CanvasCreations';
import { buildMaterialRegistry, type ViewTable } from '../canvas/buildMaterialRegistry';
import { animalViews } from '../creations/animals/animalViews';
import { brushViews } from '../creations/brushes/brushViews';
import { fireViews } from '../creations/fire/fireViews';
import { groundViews } from '../creations/grounds/groundViews';
import { createInscriptionPen } from '../creations/lettering/InscriptionPen';
import { createInscriptions } from '../creations/lettering/Inscriptions';
import { letterViews } from '../creations/lettering/letterViews';
import { lightViews } from '../creations/lights/lightViews';
import { metalViews } from '../creations/metals/metalViews';
import { mineralViews } from '../creations/minerals/mineralViews';
import { plantViews } from '../creations/plants/plantViews';
import { treeViews } from '../creations/trees/treeViews';
import { movingWaterViews } from '../creations/waters/movingWaterViews';
import { waterBodyViews } from '../creations/waters/waterBodyViews';
import { windViews } from '../creations/wind/windViews';
import { strokeSounds } from './strokeSounds';

/** Every creation family's view table; a new family adds its line here. */
export const viewTables: readonly ViewTable[] = [
  waterBodyViews,
  brushViews(strokeSounds),
  fireViews,
  metalViews,
  lightViews,
  animalViews,
  groundViews,
  windViews,
  movingWaterViews,
  plantViews,
  treeViews,
  letterViews,
  mineralViews,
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

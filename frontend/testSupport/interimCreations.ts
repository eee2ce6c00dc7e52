import { buildMaterialRegistry } from '../canvas/buildMaterialRegistry';
import type { CanvasCreations } from '../canvas/CanvasCreations';
import { createInscriptionPen } from '../creations/lettering/InscriptionPen';
import { createInscriptions } from '../creations/lettering/Inscriptions';

/** Canvas creations without any family: every material paints with the interim view. */
export function interimCreations(): CanvasCreations {
  return { registry: buildMaterialRegistry([]).registry, createInscriptionPen, createInscriptions };
}

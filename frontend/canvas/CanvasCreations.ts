import type { InscriptionPen, Inscriptions } from '../creations/contract/Lettering';
import type { MaterialRegistry } from './buildMaterialRegistry';

/** What the creation families lend the canvas: every material's entry and the letter pen. */
export interface CanvasCreations {
  readonly registry: MaterialRegistry;
  createInscriptionPen(): InscriptionPen;
  createInscriptions(): Inscriptions;
}

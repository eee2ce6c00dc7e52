import type { KindSounds } from '../creations/contract/KindManifest';
import type { InscriptionPen, Inscriptions } from '../creations/contract/Lettering';
import type { Scene } from '../model/Scene';
import type { BuiltInScenes } from '../scenery/worlds/BuiltInScenes';
import type { SoundStarts } from '../sound/SoundStarts';
import type { WorldId } from '../model/worldIds';
import type { MaterialRegistry } from './buildMaterialRegistry';

/** What the creation families lend the canvas: every material's entry and the letter pen. */
export interface CanvasCreations {
  readonly registry: MaterialRegistry;
  /** Every kind's sound level and figure, from the families' manifests; creations play silently without. */
  readonly kindSounds?: KindSounds;
  /** Where the sound engine notes each sound stroke's start for the views that show it. */
  readonly soundStarts?: SoundStarts;
  createInscriptionPen(): InscriptionPen;
  createInscriptions(): Inscriptions;
  /** The scenery of each built-in world, when not the built-in one; a world left out shows its flat sky. */
  readonly scenes?: Readonly<Partial<Record<WorldId, Scene>>>;
  /** Where the built-in worlds are built, once each. */
  readonly builtInScenes?: BuiltInScenes;
}

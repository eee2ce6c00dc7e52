import { familyTables, withInterimViews } from '../app/composeCreations';
import { buildMaterialRegistry, type FamilyTables } from '../canvas/buildMaterialRegistry';
import type { CanvasCreations } from '../canvas/CanvasCreations';
import { createInscriptionPen } from '../creations/lettering/InscriptionPen';
import { createInscriptions } from '../creations/lettering/Inscriptions';
import { RecognisedLetters } from '../creations/lettering/recognisedLetters';

/** Every family's manifest with the interim view for each kind, and no brush views. */
export function interimFamilyTables(): FamilyTables {
  return familyTables.kinds.reduce(withInterimViews, { ...familyTables, views: [] });
}

/** Canvas creations without any family's views: every material paints with the interim view. */
export function interimCreations(): CanvasCreations {
  const built = buildMaterialRegistry(interimFamilyTables());
  return { registry: built.registry, kindSounds: built.kindSounds, createInscriptionPen, createInscriptions: () => createInscriptions(new RecognisedLetters()) };
}

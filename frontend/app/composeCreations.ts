import type { CanvasCreations } from '../canvas/CanvasCreations';
import { buildMaterialRegistry, type FamilyTables, type ViewTable } from '../canvas/buildMaterialRegistry';
import { interimViewFactory } from '../canvas/InterimView';
import type { KindManifest } from '../creations/contract/KindManifest';
import { animalKinds } from '../creations/animals/animalKinds';
import { brushViews } from '../creations/brushes/brushViews';
import { fireKinds } from '../creations/fire/fireKinds';
import { groundKinds } from '../creations/grounds/groundKinds';
import { createInscriptionPen } from '../creations/lettering/InscriptionPen';
import { createInscriptions } from '../creations/lettering/Inscriptions';
import { letterViews } from '../creations/lettering/letterViews';
import type { LetterShared } from '../creations/lettering/LetterView';
import { RecognisedLetters } from '../creations/lettering/recognisedLetters';
import { SpriteTextures } from '../creations/lettering/spriteTextures';
import { lightKinds } from '../creations/lights/lightKinds';
import { metalKinds } from '../creations/metals/metalKinds';
import { mineralKinds } from '../creations/minerals/mineralKinds';
import { plantKinds } from '../creations/plants/plantKinds';
import { treeKinds } from '../creations/trees/treeKinds';
import { waterKinds } from '../creations/waters/waterKinds';
import { windKinds } from '../creations/wind/windKinds';
import { buildPaletteCatalog, type PaletteCatalogue } from './palette/PaletteCatalog';
import { BuiltInScenes } from '../scenery/worlds/BuiltInScenes';
import { SoundStarts } from '../sound/SoundStarts';
import { strokeSounds } from './strokeSounds';

/** Every creation family's kinds; a new family adds its line here. The brushes' and the letters' views join in `composeCreations`. */
export const familyTables: FamilyTables = {
  kinds: [waterKinds, fireKinds, metalKinds, lightKinds, animalKinds, groundKinds, windKinds, plantKinds, treeKinds, mineralKinds],
  views: [],
};

/**
 * Builds what the canvas paints with from every family, the brushes, whose
 * sound strokes read the starts this composition's sound engine writes, and
 * the letters, whose views read what this composition's recognisers record.
 * `report` hears once which materials have no view of their own yet (they
 * paint with the interim view); `letters` makes the letters' views, `null`
 * leaves them to the interim view.
 */
export function composeCreations(
  report: (text: string) => void,
  tables: FamilyTables = familyTables,
  letters: ((shared: LetterShared) => ViewTable) | null = letterViews,
): CanvasCreations {
  const soundStarts = new SoundStarts();
  const shared: LetterShared = { letters: new RecognisedLetters(), textures: new SpriteTextures() };
  const views = [brushViews(strokeSounds(soundStarts)), ...(letters ? [letters(shared)] : []), ...tables.views];
  const built = buildMaterialRegistry({ ...tables, views });
  if (built.missing.length > 0) {
    report(`${built.missing.length} materials have no view yet and paint with the interim view: ${built.missing.join(', ')}`);
  }
  return {
    registry: built.registry,
    kindSounds: built.kindSounds,
    soundStarts,
    builtInScenes: new BuiltInScenes(),
    createInscriptionPen,
    createInscriptions: () => createInscriptions(shared.letters),
  };
}

/** The palette, its brush categories listing every family's kinds where their manifests place them. */
export function composePalette(tables: FamilyTables = familyTables): PaletteCatalogue {
  return buildPaletteCatalog(tables.kinds);
}

/** `tables` with the kinds of `family` painted by the interim view, for pictures side by side. */
export function withInterimViews(tables: FamilyTables, family: KindManifest): FamilyTables {
  const interim = (manifest: KindManifest): KindManifest =>
    Object.fromEntries(Object.entries(manifest).map(([kind, entry]) => [kind, { ...entry, view: interimViewFactory(entry.colour) }]));
  return { ...tables, kinds: tables.kinds.map((manifest) => (manifest === family ? interim(manifest) : manifest)) };
}

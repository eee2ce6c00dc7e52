// Every metal painted on a light and a dark sky into test-output/metal-pictures.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';

/** Resting metals move only by their glints, except these: the lantern sways and flickers, the gears turn. */
const moving = new Set(['lantern', 'gears']);

export async function metalPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./metalPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/metal-pictures', import.meta.url)),
    family: 'metals',
    skies: ['blank', 'night'],
    keepsMoving: (kind) => moving.has(kind),
  });
}

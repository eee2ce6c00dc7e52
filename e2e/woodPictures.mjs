// Every wood, leaf litter and mushroom kind painted on the paper and on a dark sky into
// test-output/wood-pictures.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';

export async function woodPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./woodPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/wood-pictures', import.meta.url)),
    family: 'woods',
    skies: ['blank', 'night'],
  });
}

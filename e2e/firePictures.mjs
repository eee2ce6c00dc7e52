// Every fire painted on the cream paper and a dark sky into test-output/fire-pictures.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';

export async function firePictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./firePictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/fire-pictures', import.meta.url)),
    family: 'fire',
    skies: ['blank', 'night'],
    // Flames flicker, coals pulse and the sparks' specks glow on for ever.
    keepsMoving: () => true,
  });
}

// Every mineral painted on a light and a dark sky into test-output/mineral-pictures.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';

export async function mineralPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./mineralPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/mineral-pictures', import.meta.url)),
    family: 'minerals',
    skies: ['blank', 'night'],
    // Every gem keeps catching the light.
    keepsMoving: () => true,
    // Malachite's bands flow on the world's clock.
    worldTimed: new Set(['malachite']),
  });
}

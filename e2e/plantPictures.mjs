// Every plant painted on a light and a dark sky into test-output/plant-pictures, and
// each kind's answer to a gale read back against a calm copy of it.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { checkGales } from './treePictures.mjs';

const kinds = [
  'vine', 'flowers', 'branch', 'roots', 'seaweed', 'ivy', 'moss', 'grass', 'reeds',
  'bamboo', 'ferns', 'roses', 'lilies', 'sunflowers', 'sprouts', 'bushes', 'brambles', 'cacti',
];
/** The kinds that feel no wind; every other plant leans with it. */
const unmoved = new Set(['branch', 'roots', 'seaweed', 'ivy', 'moss', 'cacti']);

export async function plantPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./plantPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/plant-pictures', import.meta.url)),
    family: 'plants',
    skies: ['blank', 'night'],
    keepsMoving: () => true,
    // Plants sway on the world's clock.
    worldTimed: new Set(kinds),
    more: (page) => checkGales(page, (kind) => (unmoved.has(kind) ? 'still' : 'leans')),
  });
}

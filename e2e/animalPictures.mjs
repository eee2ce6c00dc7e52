// Every animal painted on the paper and on a dark world into test-output/animal-pictures,
// each checked to show its creatures plainly on both.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check, differingPixels, pngOfDataUrl } from './harness.mjs';

const shots = fileURLToPath(new URL('../test-output/animal-pictures', import.meta.url));
const skies = ['blank', 'night'];

/**
 * The pixels a settled kind paints over its bare sky, at the least: prints alone cover a
 * few hundred; creatures more; the small fliers' and swimmers' thin bodies less.
 */
const leastInk = { dragonfly: 400, firefly: 150, butterfly: 400, hummingbird: 400, bird: 500, fish: 500 };
const defaultLeastInk = 800;

export async function animalPictureChecks() {
  // ANIMAL_KINDS=fox,cat picks a few kinds; the page reads them at its build.
  if (process.env.ANIMAL_KINDS) process.env.VITE_ANIMAL_KINDS = process.env.ANIMAL_KINDS;
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./animalPictures', import.meta.url)),
    shots,
    family: 'animals',
    skies,
    // Every creature keeps living: it breathes, sways, walks or flies.
    keepsMoving: () => true,
    // Animals sway and shimmer on the world's clock, which runs on through a picture.
    worldTimed: { has: () => true },
    more: async (page) => {
      const kinds = await page.evaluate(() => window.pictures.kinds);
      const checks = [];
      for (const sky of skies) {
        const bare = pngOfDataUrl(await page.evaluate((s) => window.pictures.bareSky(s), sky));
        writeFileSync(join(shots, `bare-sky-${sky}.png`), bare);
        for (const kind of kinds) {
          const ink = differingPixels(readFileSync(join(shots, `${kind}-settled-${sky}.png`)), bare, 24);
          const least = leastInk[kind] ?? defaultLeastInk;
          checks.push(check(`${kind} settled on the ${sky} sky shows its creatures: ${least} px or more over the bare sky`, ink >= least, `${ink} pixels`));
        }
      }
      return checks;
    },
  });
}

// Draws every animal growing, settled and under reduced motion, saves the
// pictures and one contact sheet of the family into test-output/animal-pictures.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./animalPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/animal-pictures', import.meta.url));
const pageLimitMs = 30_000;
const clip = { x: 0, y: 0, width: 640, height: 320 };

/** Kinds whose creatures are a few thin px across. */
const smallKinds = ['dragonfly', 'firefly'];

const differs = (a, b) => a.digest.some((v, i) => v !== b.digest[i]);

export async function animalPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.showAnimal || window.animalError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.animalError);
    if (error) return [check('the animal picture page runs', false, error)];
    // ANIMAL_KINDS=koi,whale picks a few kinds to look at while working on them.
    const only = process.env.ANIMAL_KINDS?.split(',');
    const kinds = (await page.evaluate(() => window.animalKinds)).filter((k) => !only || only.includes(k));
    const checks = [];
    for (const kind of kinds) {
      const seen = {};
      for (const which of ['growing', 'settled', 'later', 'reduced', 'reducedLater']) {
        seen[which] = await page.evaluate(([k, w]) => window.showAnimal(k, w), [kind, which]);
        if (!which.endsWith('ater')) writeFileSync(join(shots, `${kind}-${which}.png`), await page.screenshot({ clip }));
      }
      // Prints alone cover a few hundred pixels; creatures cover more, the small fliers' thin bodies less.
      const least = smallKinds.includes(kind) ? 400 : 900;
      checks.push(check(`${kind} draws its creatures`, seen.settled.ink > least, `${seen.settled.ink} pixels drawn`));
      checks.push(check(`${kind} grows from the stroke`, differs(seen.growing, seen.settled), 'growing looks as settled'));
      checks.push(check(`${kind} keeps living when settled`, differs(seen.settled, seen.later), 'settled does not move'));
      checks.push(check(`${kind} holds still under reduced motion`, !differs(seen.reduced, seen.reducedLater), 'reduced motion still moves'));
    }
    const sheet = await page.evaluate(() => window.animalSheet());
    writeFileSync(join(shots, 'animals-sheet.png'), Buffer.from(sheet.split(',')[1], 'base64'));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

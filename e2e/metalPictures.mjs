// Paints every metal through the painting canvas, growing, settled and under reduced
// motion, on a light and a dark sky, into test-output/metal-pictures with a contact
// sheet of the whole family on each, and checks that each kind draws its own picture:
// not empty, not the plain interim line, growing unlike settled, still under reduced
// motion, and, for the kinds that keep moving at rest, changed a second later.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./metalPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/metal-pictures', import.meta.url));
const pageLimitMs = 60_000;
const skies = ['meadow', 'night'];
/** Resting metals move only by their glints, except these: the lantern sways and flickers, the gears turn. */
const moving = new Set(['lantern', 'gears']);

export async function metalPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.metalPicture || window.metalError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.metalError);
    if (error) return [check('the metal picture page runs', false, error)];
    const kinds = await page.evaluate(() => window.metalKinds);
    const checks = [];
    const take = async (kind, which, sky, save = true) => {
      const shot = pngOfDataUrl(await page.evaluate(([k, w, s]) => window.metalPicture(k, w, s), [kind, which, sky]));
      if (save) writeFileSync(join(shots, `${kind}-${which}-${sky}.png`), shot);
      return shot;
    };
    for (const kind of kinds) {
      for (const sky of skies) {
        const on = `${kind} on the ${sky} sky`;
        await page.emulateMedia({ reducedMotion: 'no-preference' });
        const interim = await take(kind, 'interim', sky);
        const growing = await take(kind, 'growing', sky);
        const settled = await take(kind, 'settled', sky);
        const later = await take(kind, 'later', sky, false);
        await page.emulateMedia({ reducedMotion: 'reduce' });
        const reduced = await take(kind, 'reduced', sky);
        const reducedAgain = await take(kind, 'reduced', sky, false);
        const drawn = differingPixels(settled, interim);
        checks.push(check(`${on} draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
        const grows = differingPixels(growing, settled);
        checks.push(check(`${on} grows: its growing picture differs from the settled one`, grows > 100, `${grows} pixels differ`));
        const still = differingPixels(reduced, reducedAgain, 4);
        const shown = differingPixels(reduced, interim);
        checks.push(check(`${on} under reduced motion shows one still picture`, still === 0 && shown > 400, `${still} pixels move, ${shown} differ from the interim line`));
        if (moving.has(kind)) {
          const lives = differingPixels(settled, later, 3);
          checks.push(check(`${on} keeps moving when settled: a second later its picture has changed`, lives > 10, `${lives} pixels differ`));
        }
      }
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    for (const sky of skies) {
      const sheet = pngOfDataUrl(await page.evaluate((s) => window.metalSheet(s), sky));
      writeFileSync(join(shots, `metals-contact-sheet-${sky}.png`), sheet);
      checks.push(check(`the metals contact sheet on the ${sky} sky is saved`, sheet.length > 10_000, `${sheet.length} bytes`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

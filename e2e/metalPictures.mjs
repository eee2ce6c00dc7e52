// Paints every metal through the painting canvas, growing, settled and under reduced
// motion, into test-output/metal-pictures with one contact sheet of the whole family,
// and checks that each kind draws its own picture: not empty, not the plain interim
// line, growing unlike settled, and still under reduced motion.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./metalPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/metal-pictures', import.meta.url));
const pageLimitMs = 60_000;

export async function metalPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.metalPicture || window.metalError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.metalError);
    if (error) return [check('the metal picture page runs', false, error)];
    const kinds = await page.evaluate(() => window.metalKinds);
    const checks = [];
    const take = async (kind, which) => {
      const shot = pngOfDataUrl(await page.evaluate(([k, w]) => window.metalPicture(k, w), [kind, which]));
      writeFileSync(join(shots, `${kind}-${which}.png`), shot);
      return shot;
    };
    for (const kind of kinds) {
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      const interim = await take(kind, 'interim');
      const growing = await take(kind, 'growing');
      const settled = await take(kind, 'settled');
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const reduced = await take(kind, 'reduced');
      const reducedAgain = pngOfDataUrl(await page.evaluate((k) => window.metalPicture(k, 'reduced'), kind));
      const drawn = differingPixels(settled, interim);
      checks.push(check(`${kind} draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
      const grows = differingPixels(growing, settled);
      checks.push(check(`${kind} grows: its growing picture differs from the settled one`, grows > 100, `${grows} pixels differ`));
      const still = differingPixels(reduced, reducedAgain, 4);
      const shown = differingPixels(reduced, interim);
      checks.push(check(`${kind} under reduced motion shows one still picture`, still === 0 && shown > 400, `${still} pixels move, ${shown} differ from the interim line`));
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const sheet = pngOfDataUrl(await page.evaluate(() => window.metalSheet()));
    writeFileSync(join(shots, 'metals-contact-sheet.png'), sheet);
    checks.push(check('the metals contact sheet is saved', sheet.length > 10_000, `${sheet.length} bytes`));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

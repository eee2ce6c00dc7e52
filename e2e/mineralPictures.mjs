// Paints every mineral through the painting canvas, growing, settled and under reduced
// motion, into test-output/mineral-pictures with one contact sheet of the whole family,
// and checks that each kind draws its own picture: not empty, not the plain interim
// line, growing unlike settled, and still under reduced motion.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./mineralPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/mineral-pictures', import.meta.url));
const pageLimitMs = 60_000;

export async function mineralPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.mineralPicture || window.mineralError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.mineralError);
    if (error) return [check('the mineral picture page runs', false, error)];
    const kinds = await page.evaluate(() => window.mineralKinds);
    const checks = [];
    const take = async (kind, which) => {
      const shot = pngOfDataUrl(await page.evaluate(([k, w]) => window.mineralPicture(k, w), [kind, which]));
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
      const reducedAgain = pngOfDataUrl(await page.evaluate((k) => window.mineralPicture(k, 'reduced'), kind));
      const drawn = differingPixels(settled, interim);
      checks.push(check(`${kind} draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
      const grows = differingPixels(growing, settled);
      checks.push(check(`${kind} grows: its growing picture differs from the settled one`, grows > 100, `${grows} pixels differ`));
      const still = differingPixels(reduced, reducedAgain, 4);
      const shown = differingPixels(reduced, interim);
      checks.push(check(`${kind} under reduced motion shows one still picture`, still === 0 && shown > 400, `${still} pixels move, ${shown} differ from the interim line`));
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const sheet = pngOfDataUrl(await page.evaluate(() => window.mineralSheet()));
    writeFileSync(join(shots, 'minerals-contact-sheet.png'), sheet);
    checks.push(check('the minerals contact sheet is saved', sheet.length > 10_000, `${sheet.length} bytes`));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

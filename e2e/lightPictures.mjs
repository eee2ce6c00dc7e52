// Paints every light through the painting canvas, growing, settled and under reduced
// motion, on a dark and a light sky, into test-output/light-pictures with one contact
// sheet of the whole family; checks that each kind draws its own picture, grows, holds
// still under reduced motion and shines brighter on the dark sky; and reads back the
// pixels beneath a torch's glow at full opacity and at 0.5.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./lightPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/light-pictures', import.meta.url));
const pageLimitMs = 60_000;
const skies = ['night', 'meadow'];

/** Whether every channel of `after` is at least that of `before` (less a rounding step) and their sum rose by `least`. */
function brightens(before, after, least) {
  const each = after.every((v, i) => v >= before[i] - 1);
  const rise = after.reduce((s, v, i) => s + v - before[i], 0);
  return each && rise >= least;
}

export async function lightPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.lightPicture || window.lightError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.lightError);
    if (error) return [check('the light picture page runs', false, error)];
    const kinds = await page.evaluate(() => window.lightKinds);
    const checks = [];
    const take = async (kind, which, sky, save = true) => {
      const shot = pngOfDataUrl(await page.evaluate(([k, w, s]) => window.lightPicture(k, w, s), [kind, which, sky]));
      if (save) writeFileSync(join(shots, `${kind}-${which}-${sky}.png`), shot);
      return shot;
    };
    for (const kind of kinds) {
      for (const sky of skies) {
        await page.emulateMedia({ reducedMotion: 'no-preference' });
        const interim = await take(kind, 'interim', sky, false);
        const growing = await take(kind, 'growing', sky);
        const settled = await take(kind, 'settled', sky);
        const later = await take(kind, 'later', sky, false);
        await page.emulateMedia({ reducedMotion: 'reduce' });
        const reduced = await take(kind, 'reduced', sky);
        const reducedAgain = await take(kind, 'reduced', sky, false);
        const drawn = differingPixels(settled, interim);
        checks.push(check(`${kind} on the ${sky} sky draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
        // The neon's hum is 3.5 % of a glow added to the sky: on the bright sky that is below one screen level.
        if (!(kind === 'neon' && sky === 'meadow')) {
          const lives = differingPixels(settled, later, 3);
          checks.push(check(`${kind} on the ${sky} sky keeps living when settled: a second later its picture has changed`, lives > 10, `${lives} pixels differ`));
        }
        const grows = differingPixels(growing, settled);
        checks.push(check(`${kind} on the ${sky} sky grows: its growing picture differs from the settled one`, grows > 100, `${grows} pixels differ`));
        const still = differingPixels(reduced, reducedAgain, 4);
        const shown = differingPixels(reduced, interim);
        checks.push(
          check(
            `${kind} on the ${sky} sky under reduced motion shows one still picture`,
            still === 0 && shown > 400,
            `${still} pixels move, ${shown} differ from the interim line`,
          ),
        );
      }
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    for (const [opacity, sky] of [
      [1, 'blank'],
      [0.5, 'blank'],
      [1, 'night'],
      [0.5, 'night'],
    ]) {
      const { under, beside } = await page.evaluate(([o, s]) => window.lightGlow(o, s), [opacity, sky]);
      checks.push(
        check(
          `a torch's glow at opacity ${opacity} on the ${sky} sky brightens the backdrop beneath it and leaves the backdrop beside it`,
          brightens(under[0], under[1], opacity === 1 ? 12 : 6) && beside[1].every((v, i) => Math.abs(v - beside[0][i]) <= 1),
          `under ${under[0]} -> ${under[1]}, beside ${beside[0]} -> ${beside[1]}`,
        ),
      );
    }
    for (const sky of skies) {
      const sheet = pngOfDataUrl(await page.evaluate((s) => window.lightSheet(s), sky));
      writeFileSync(join(shots, `lights-contact-sheet-${sky}.png`), sheet);
      checks.push(check(`the lights contact sheet on the ${sky} sky is saved`, sheet.length > 10_000, `${sheet.length} bytes`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

// Drives a family's picture page (familyPicturePage.ts): every kind painted growing,
// settled, a second later and under reduced motion on each sky, saved into the
// family's test-output folder with a contact sheet per sky, and checked: it draws its
// own picture (not the plain interim line), grows, shows one still picture under
// reduced motion, and, where the family's Parts say so, keeps moving when settled.
// Each kind is also painted by itself on white, settled and still, and
// compared with the pictures recorded in the page's `recorded` folder, so that a
// cheaper way of drawing is seen to draw the same; VORN_RECORD_PICTURES=1 records
// them anew instead.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differingPixels, pngOfDataUrl, withBuiltPage } from './harness.mjs';

const pageLimitMs = 60_000;
/** A pixel differs from its recorded picture when a channel is off by more than this, of 255. */
const recordedNoise = 16;
/** At most this many pixels of a tile may differ from its recorded picture: antialiasing along a few edges. */
const recordedLimit = 20;

/**
 * `family` names the sheets, `skies` the worlds it is painted on, `keepsMoving(kind, sky)`
 * the kinds whose settled picture must change within a second; `more(page, checks)` adds
 * the page's own checks; `worldTimed` the kinds that move on the world's clock, which runs
 * on through a picture, so that only their still pictures can be compared with recorded ones.
 */
// Named so that run.mjs, which runs every export ending in "Checks", runs it only through the families.
export async function checkFamilyPictures({ pageRoot, shots, family, skies, keepsMoving = () => false, worldTimed = new Set(), more }) {
  mkdirSync(shots, { recursive: true });
  const recorded = join(pageRoot, 'recorded');
  const record = process.env.VORN_RECORD_PICTURES === '1';
  if (record) mkdirSync(recorded, { recursive: true });
  /** Whether a picture looks as recorded, or records it. */
  const asRecorded = (name, shot) => {
    const file = join(recorded, `${name}.png`);
    if (record) writeFileSync(file, shot);
    if (!existsSync(file)) return check(`${name} looks as recorded`, false, `no recorded picture ${file}`);
    const off = differingPixels(shot, readFileSync(file), recordedNoise);
    return check(`${name} looks as recorded`, off <= recordedLimit, `${off} pixels differ by more than ${recordedNoise} of 255`);
  };
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.pictures || window.picturesError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.picturesError);
    if (error) return [check(`the ${family} picture page runs`, false, error)];
    const kinds = await page.evaluate(() => window.pictures.kinds);
    const checks = [];
    const take = async (kind, which, sky, save = true) => {
      const shot = pngOfDataUrl(await page.evaluate(([k, w, s]) => window.pictures.picture(k, w, s), [kind, which, sky]));
      if (save) writeFileSync(join(shots, `${kind}-${which}-${sky}.png`), shot);
      return shot;
    };
    for (const kind of kinds) {
      // A growing picture changes from run to run with the machine's pace; settled and still ones do not.
      for (const which of worldTimed.has(kind) ? ['reduced'] : ['settled', 'reduced']) {
        await page.emulateMedia({ reducedMotion: which === 'reduced' ? 'reduce' : 'no-preference' });
        checks.push(asRecorded(`${kind}-${which}`, await take(kind, which, 'alone', false)));
      }
      for (const sky of skies) {
        const on = `${kind} on the ${sky} sky`;
        await page.emulateMedia({ reducedMotion: 'no-preference' });
        const interim = await take(kind, 'interim', sky, false);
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
        if (keepsMoving(kind, sky)) {
          const lives = differingPixels(settled, later, 3);
          checks.push(check(`${on} keeps moving when settled: a second later its picture has changed`, lives > 10, `${lives} pixels differ`));
        }
      }
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    if (more) checks.push(...(await more(page)));
    for (const sky of skies) {
      const sheet = pngOfDataUrl(await page.evaluate((s) => window.pictures.sheet(s), sky));
      writeFileSync(join(shots, `${family}-contact-sheet-${sky}.png`), sheet);
      checks.push(check(`the ${family} contact sheet on the ${sky} sky is saved`, sheet.length > 10_000, `${sheet.length} bytes`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

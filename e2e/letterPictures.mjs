// Writes a letter with every lettering brush through the painting canvas: the hand
// letter growing, the clean letter settled after recognition, and under reduced
// motion, into test-output/letter-pictures, with a contact sheet of every style
// writing one word and one of every brush's own letter. Checks that each ink draws
// its own picture (not the plain interim line) on a dark night and on the cream paper,
// that growing differs from settled, and that reduced motion is one still picture.
// LETTERS=text-b,text-c narrows the brushes pictured one by one.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./letterPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/letter-pictures', import.meta.url));
const pageLimitMs = 60_000;
const sheetWord = 'WAVE';

/** The brushes to picture: all, or those LETTERS names. */
function chosen(kinds) {
  const wanted = (process.env.LETTERS ?? '').split(',').map((k) => k.trim()).filter(Boolean);
  return wanted.length === 0 ? kinds : kinds.filter((k) => wanted.includes(k));
}

export async function letterPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.letterPicture || window.letterError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.letterError);
    if (error) return [check('the letter picture page runs', false, error)];
    const kinds = chosen(await page.evaluate(() => window.letterKinds));
    const checks = [check('LETTERS names lettering brushes', kinds.length > 0, `no brush of ${process.env.LETTERS}`)];
    const take = async (kind, which, laterMs = 0, name = which, sky = 'night') => {
      const shot = await page.evaluate(([k, w, l, s]) => window.letterPicture(k, w, l, s), [kind, which, laterMs, sky]);
      const bytes = pngOfDataUrl(shot.png);
      writeFileSync(join(shots, `${kind}-${name}.png`), bytes);
      return { ...shot, bytes };
    };
    for (const kind of kinds) {
      const own = kind.slice(5).toUpperCase();
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      const interim = await take(kind, 'interim');
      const growing = await take(kind, 'growing');
      const settled = await take(kind, 'settled');
      const interimPaper = await take(kind, 'interim', 0, 'interim-blank', 'blank');
      const settledPaper = await take(kind, 'settled', 0, 'settled-blank', 'blank');
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const reduced = await take(kind, 'reduced');
      const later = await take(kind, 'reduced', 3000, 'reduced-later');
      checks.push(check(`${kind}: the recogniser reads the written ${own}`, settled.by === 'recogniser' && settled.letter === own, `${settled.by} named ${settled.letter}`));
      const drawn = differingPixels(settled.bytes, interim.bytes);
      checks.push(check(`${kind} draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
      const onPaper = differingPixels(settledPaper.bytes, interimPaper.bytes);
      checks.push(check(`${kind} draws its own picture on the cream paper`, onPaper > 400, `${onPaper} pixels differ from the interim line`));
      const hand = differingPixels(growing.bytes, interim.bytes);
      checks.push(check(`${kind} paints the growing hand letter in its own ink`, hand > 200, `${hand} pixels differ from the interim line`));
      const grows = differingPixels(growing.bytes, settled.bytes);
      checks.push(check(`${kind}: the growing hand letter differs from the settled clean one`, grows > 100, `${grows} pixels differ`));
      const still = differingPixels(reduced.bytes, later.bytes, 4);
      const shown = differingPixels(reduced.bytes, interim.bytes);
      checks.push(check(`${kind} under reduced motion shows one still picture`, still === 0 && shown > 400, `${still} pixels move in 3 s, ${shown} differ from the interim line`));
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const words = await page.evaluate((w) => window.letterSheet(w), sheetWord);
    writeFileSync(join(shots, 'letters-word-contact-sheet.png'), pngOfDataUrl(words.png));
    checks.push(check(`every style writes "${sheetWord}" and the recogniser reads its letters`, words.recognised === words.letters, `${words.recognised} of ${words.letters} letters read`));
    for (const sky of ['night', 'blank']) {
      const inks = await page.evaluate((s) => window.letterSheet(undefined, s), sky);
      writeFileSync(join(shots, `letters-contact-sheet-${sky}.png`), pngOfDataUrl(inks.png));
      checks.push(check(`the inks contact sheet on the ${sky} sky is saved`, pngOfDataUrl(inks.png).length > 10_000, `${pngOfDataUrl(inks.png).length} bytes`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  }, { browser: { viewport: { width: 1280, height: 1300 } } });
}

// Writes a letter with every lettering brush through the painting canvas: the hand
// letter growing, the clean letter settled after recognition, and under reduced
// motion, into test-output/letter-pictures, with a contact sheet of every style
// writing one word and one of every brush's own letter. Checks that each ink draws
// its own picture (not the plain interim line), that growing differs from settled,
// and that reduced motion is one still picture.
// LETTERS=text-b,text-c narrows the brushes pictured one by one.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, decodePng, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./letterPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/letter-pictures', import.meta.url));
const pageLimitMs = 60_000;
const sheetWord = 'WAVE';

const png = (dataUrl) => Buffer.from(dataUrl.split(',')[1], 'base64');

/** How many pixels of two same-sized pictures differ by more than `noise` in a channel. */
function differing(a, b, noise = 24) {
  const x = decodePng(a);
  const y = decodePng(b);
  let count = 0;
  for (let i = 0; i < x.pixels.length / x.channels; i += 1) {
    let off = 0;
    for (let c = 0; c < 3; c += 1) off = Math.max(off, Math.abs(x.pixels[i * x.channels + c] - y.pixels[i * y.channels + c]));
    if (off > noise) count += 1;
  }
  return count;
}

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
    const take = async (kind, which, laterMs = 0, name = which) => {
      const shot = await page.evaluate(([k, w, l]) => window.letterPicture(k, w, l), [kind, which, laterMs]);
      const bytes = png(shot.png);
      writeFileSync(join(shots, `${kind}-${name}.png`), bytes);
      return { ...shot, bytes };
    };
    for (const kind of kinds) {
      const own = kind.slice(5).toUpperCase();
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      const interim = await take(kind, 'interim');
      const growing = await take(kind, 'growing');
      const settled = await take(kind, 'settled');
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const reduced = await take(kind, 'reduced');
      const later = await take(kind, 'reduced', 3000, 'reduced-later');
      checks.push(check(`${kind}: the recogniser reads the written ${own}`, settled.by === 'recogniser' && settled.letter === own, `${settled.by} named ${settled.letter}`));
      const drawn = differing(settled.bytes, interim.bytes);
      checks.push(check(`${kind} draws its own picture, not the interim line`, drawn > 400, `${drawn} pixels differ from the interim line`));
      const hand = differing(growing.bytes, interim.bytes);
      checks.push(check(`${kind} paints the growing hand letter in its own ink`, hand > 200, `${hand} pixels differ from the interim line`));
      const grows = differing(growing.bytes, settled.bytes);
      checks.push(check(`${kind}: the growing hand letter differs from the settled clean one`, grows > 100, `${grows} pixels differ`));
      const still = differing(reduced.bytes, later.bytes, 4);
      const shown = differing(reduced.bytes, interim.bytes);
      checks.push(check(`${kind} under reduced motion shows one still picture`, still === 0 && shown > 400, `${still} pixels move in 3 s, ${shown} differ from the interim line`));
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const words = await page.evaluate((w) => window.letterSheet(w), sheetWord);
    writeFileSync(join(shots, 'letters-word-contact-sheet.png'), png(words.png));
    checks.push(check(`every style writes "${sheetWord}" and the recogniser reads its letters`, words.recognised === words.letters, `${words.recognised} of ${words.letters} letters read`));
    const inks = await page.evaluate(() => window.letterSheet(undefined));
    writeFileSync(join(shots, 'letters-contact-sheet.png'), png(inks.png));
    checks.push(check('the inks contact sheet is saved', png(inks.png).length > 10_000, `${png(inks.png).length} bytes`));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  }, { browser: { viewport: { width: 1280, height: 1300 } } });
}

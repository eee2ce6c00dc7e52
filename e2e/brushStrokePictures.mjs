// Paints the colour brush in every colour and paint style, every effect and every
// sound brush through the painting canvas, growing, settled and under reduced motion,
// into test-output/brush-stroke-pictures with one contact sheet of them all, and
// checks that each draws a picture on the cream paper and on a dark night, grows, holds
// still under reduced motion and, where it moves on the clocks, paints the same picture
// every time. BRUSH_CASES=fx-glitch,colour-... limits the run to the cases named (or begun).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./brushStrokePictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/brush-stroke-pictures', import.meta.url));
const pageLimitMs = 60_000;

/** Stacks same-width PNG pages into one image, top to bottom. */
async function stack(page, pages) {
  const urls = pages.map((p) => `data:image/png;base64,${p.toString('base64')}`);
  return pngOfDataUrl(
    await page.evaluate(async (list) => {
      const images = await Promise.all(
        list.map(
          (src) =>
            new Promise((resolve, reject) => {
              const image = new Image();
              image.onload = () => resolve(image);
              image.onerror = reject;
              image.src = src;
            }),
        ),
      );
      const out = document.createElement('canvas');
      out.width = images[0].width;
      out.height = images.reduce((h, image) => h + image.height, 0);
      const g = out.getContext('2d');
      let y = 0;
      for (const image of images) {
        g.drawImage(image, 0, y);
        y += image.height;
      }
      return out.toDataURL('image/png');
    }, urls),
  );
}

/** Effects that lay no marks: the page paints them over a colour stroke, which their blur or blocks change. */
const unmarked = new Set(['fx-blur', 'fx-pixelate']);
const skyBase = { blank: [0xf5, 0xf3, 0xe9], night: [0x16, 0x22, 0x4a] };
/** Whether a colour brush paints in a colour this close to the sky's own, so that it shows there barely or not at all. */
function nearSky(id, sky) {
  const hex = /^colour-([0-9a-f]{6})/.exec(id)?.[1];
  if (!hex) return false;
  return [0, 2, 4].every((k, c) => Math.abs(parseInt(hex.slice(k, k + 2), 16) - skyBase[sky][c]) < 48);
}
/** The sound brushes whose pale colour barely shows on the cream paper: pictured on the night. */
const paleOnPaper = (id) => id.startsWith('sound-choir');
/**
 * The fewest pixels a brush must change on a sky. A shadow, dark on the dark night, shows there only
 * faintly; the choir's pale lilac line and glyphs show only faintly on the cream paper.
 */
function least(id, sky) {
  if (sky === 'night' && id === 'fx-shadow') return 60;
  if (sky === 'blank' && paleOnPaper(id)) return 150;
  return 300;
}
/** Brushes that move on the stroke's and the world's clocks: painted twice alike, their pictures must match. */
const repeatable = new Set(['fx-glitch', 'fx-particles', 'fx-aurora']);
const only = process.env.BRUSH_CASES?.split(',').filter(Boolean);
const skies = ['blank', 'night'];

export async function brushStrokePictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.brushPicture || window.brushError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.brushError);
    if (error) return [check('the brush stroke picture page runs', false, error)];
    const ids = await page.evaluate(() => window.brushCases);
    const checks = [];
    const take = async (index, which, save = true, sky = 'blank') => {
      const shot = pngOfDataUrl(await page.evaluate(([i, w, s]) => window.brushPicture(i, w, s), [index, which, sky]));
      if (save) writeFileSync(join(shots, `${ids[index]}-${which}${sky === 'blank' ? '' : `-${sky}`}.png`), shot);
      return shot;
    };
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const empty = { blank: await take(0, 'blank', false), night: await take(0, 'blank', false, 'night') };
    for (const [index, id] of ids.entries()) {
      if (only && !only.some((o) => id.startsWith(o))) continue;
      // pictured on the cream paper unless painted in the paper's own colour; checked on the other sky too unless its colour is that sky's
      const sky = nearSky(id, 'blank') || paleOnPaper(id) ? 'night' : 'blank';
      const other = sky === 'blank' ? 'night' : 'blank';
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      const growing = await take(index, 'growing', true, sky);
      const settled = await take(index, 'settled', true, sky);
      const onOther = await take(index, 'settled', true, other);
      if (repeatable.has(id)) {
        const again = await take(index, 'growing', false, sky);
        const differ = differingPixels(growing, again);
        checks.push(check(`${id} paints the same growing picture every time`, differ === 0, `${differ} pixels differ between two paintings`));
      }
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const reduced = await take(index, 'reduced', true, sky);
      const later = await take(index, 'reducedLater', false, sky);
      // what the brush adds to the world under it: the empty sky, or the colour stroke an unmarked effect is painted over
      const under = unmarked.has(id) ? await take(index, 'ground', false, sky) : empty[sky];
      const underOther = unmarked.has(id) ? await take(index, 'ground', false, other) : empty[other];
      const drawn = differingPixels(settled, under);
      checks.push(check(`${id} draws a picture on the ${sky} sky`, drawn > least(id, sky), `${drawn} pixels differ from the world under it`));
      if (!nearSky(id, other)) {
        const drawnOther = differingPixels(onOther, underOther);
        checks.push(check(`${id} draws a picture on the ${other} sky`, drawnOther > least(id, other), `${drawnOther} pixels differ from the world under it`));
      }
      const grows = differingPixels(growing, settled);
      checks.push(check(`${id} grows: its growing picture differs from the settled one`, grows > 30, `${grows} pixels differ`));
      const moved = differingPixels(reduced, later, 4);
      const shown = differingPixels(reduced, under);
      checks.push(check(`${id} under reduced motion shows one still picture`, moved === 0 && shown > least(id, sky), `${moved} pixels move, ${shown} differ from the world under it`));
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const count = await page.evaluate(() => window.brushSheetPages);
    for (const sky of skies) {
      const pages = [];
      for (let i = 0; i < count; i += 1) pages.push(pngOfDataUrl(await page.evaluate(([p, s]) => window.brushSheet(p, s), [i, sky])));
      const sheet = await stack(page, pages);
      writeFileSync(join(shots, `brush-strokes-contact-sheet-${sky}.png`), sheet);
      checks.push(check(`the brush strokes contact sheet on the ${sky} sky is saved`, sheet.length > 50_000, `${sheet.length} bytes`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

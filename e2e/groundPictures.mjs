// Paints every ground, wood and stone with a scripted pointer stroke through the real
// painting canvas, saves each kind growing, settled and under reduced motion into
// test-output/ground-pictures with one contact sheet of the whole family, and checks
// that each kind draws its own creation, grows and then holds still under reduced motion.
// Under reduced motion the settled strokes are drawn again, not painted anew.
// The grounds, stones, terrain and ground minerals are also painted from seeded strokes on both
// skies (groundPictures/skies), with a contact sheet per sky, into test-output/ground-sky-pictures.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, decodePng, withBuiltPage, differingPixels, pngOfDataUrl } from './harness.mjs';
import { checkFamilyPictures } from './familyPictures.mjs';

const pageRoot = fileURLToPath(new URL('./groundPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/ground-pictures', import.meta.url));
const viewport = { width: 1200, height: 1190 };
const kinds = [
  'crystals', 'sand', 'soil', 'clay', 'mud', 'dust',
  'log', 'stump', 'driftwood', 'twigs', 'planks', 'bark',
  'stone', 'pebbles', 'gravel', 'boulder', 'granite', 'marble', 'limestone', 'sandstone',
  'cliff', 'ridge', 'hill', 'dunes', 'leaves', 'petals', 'seeds', 'mushrooms',
  'slate', 'basalt', 'obsidian', 'quartz', 'pumice', 'jade', 'flint', 'chalk',
].filter((kind) => !process.env.VORN_GROUNDS || process.env.VORN_GROUNDS.split(',').includes(kind));
const interim = 'pine';
const cols = 6;
const cell = { w: 200, h: 150, top: 130 };
/** The last stroke is this long done before the settled pictures, ms; the earlier clay has long dried. */
const settleMs = 3_000;
const limitMs = 120_000;

const clipOf = (i) => ({ x: (i % cols) * cell.w, y: cell.top + Math.floor(i / cols) * cell.h, width: cell.w, height: cell.h });

function frames(page, count = 1) {
  return page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

/**
 * Paints a gentle wave across the middle of a cell, one move a frame; answers
 * the page time of its end and the cell's picture halfway along. Half the stroke
 * is then still to come, so the picture lacks what its later points bring
 * however slowly the machine moves the pointer: a slow stroke spaces stones wider.
 */
async function paint(page, i) {
  const c = clipOf(i);
  let growing;
  const x = c.x + 36;
  const y = c.y + c.height * 0.6;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let s = 1; s <= 12; s += 1) {
    await page.mouse.move(x + s * 12, y + Math.sin(s / 2) * 12);
    await frames(page);
    if (s === 6) growing = await page.screenshot({ clip: c });
  }
  await page.mouse.up();
  return { end: await page.evaluate(() => performance.now()), growing };
}

/** Pixels of a picture that are not the paper. */
function painted(png) {
  const { channels, pixels } = decodePng(png);
  let n = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    if (Math.abs(pixels[i] - 0xf5) + Math.abs(pixels[i + 1] - 0xf3) + Math.abs(pixels[i + 2] - 0xe9) > 30) n += 1;
  }
  return n;
}

const choose = (page, material) => page.click(`button[data-material=${material}]`);
const firstFrame = (page) => page.waitForFunction(() => document.documentElement.dataset.firstFrame === 'drawn', null, { timeout: limitMs });
const pageTimePast = (page, t) => page.waitForFunction((at) => performance.now() > at, t, { timeout: limitMs, polling: 100 });

/** Paints the interim line and every kind in its cell; answers each kind's growing picture and the last stroke's end. */
async function paintAll(page) {
  const growing = new Map();
  const all = [...kinds, interim];
  let end = 0;
  for (const [i, kind] of all.entries()) {
    await choose(page, kind);
    const painting = await paint(page, i);
    end = painting.end;
    growing.set(kind, painting.growing);
    // Saved as taken, so a run cut short still leaves its pictures.
    if (kind !== interim) writeFileSync(join(shots, `${kind}-growing.png`), painting.growing);
  }
  return { growing, end };
}

export async function groundPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    const checks = [];
    await page.setViewportSize(viewport);
    await firstFrame(page);
    const { growing, end } = await paintAll(page);
    await pageTimePast(page, end + settleMs);
    const settled = new Map();
    for (const [i, kind] of [...kinds, interim].entries()) {
      settled.set(kind, await page.screenshot({ clip: clipOf(i) }));
      if (kind !== interim) writeFileSync(join(shots, `${kind}-settled.png`), settled.get(kind));
    }
    const line = settled.get(interim);
    for (const kind of kinds) {
      const grown = settled.get(kind);
      const own = painted(grown);
      const apart = differingPixels(grown, line);
      checks.push(check(`${kind} draws its own creation, not the interim line`, own > 400 && apart > 400, `${own} painted px, ${apart} px unlike the interim line`));
      const grew = differingPixels(growing.get(kind), grown);
      checks.push(check(`${kind} is still growing as the stroke ends and settles after`, grew > 40, `${grew} px differ between growing and settled`));
    }
    const whole = await page.screenshot({ clip: { x: 0, y: cell.top, width: cols * cell.w, height: Math.ceil((kinds.length + 1) / cols) * cell.h } });
    writeFileSync(join(shots, 'whole-world.png'), whole);
    const urls = kinds.map((kind) => `data:image/png;base64,${settled.get(kind).toString('base64')}`);
    const sheet = await page.evaluate(([u, l, c, w, h]) => window.groundSheet(u, l, c, w, h), [urls, kinds, cols, cell.w, cell.h]);
    writeFileSync(join(shots, 'contact-sheet.png'), Buffer.from(sheet.slice(sheet.indexOf(',') + 1), 'base64'));

    // Under reduced motion the same strokes show their final, still pictures from the next frame on.
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await frames(page, 3);
    const firsts = [];
    for (const [i, kind] of kinds.entries()) {
      firsts.push(await page.screenshot({ clip: clipOf(i) }));
      writeFileSync(join(shots, `${kind}-reduced.png`), firsts[i]);
    }
    await frames(page, 8);
    for (const [i, kind] of kinds.entries()) {
      const moved = differingPixels(firsts[i], await page.screenshot({ clip: clipOf(i) }));
      checks.push(check(`${kind} under reduced motion is drawn and holds still`, painted(firsts[i]) > 400 && moved === 0, `${painted(firsts[i])} painted px, ${moved} px moved over the frames of ${kinds.length} pictures`));
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

/** Kinds whose Parts keep them moving once settled: ripples, wobbling edges, motes, glimmer, sheen, drips, sway, mist, blowing sand, glow, bobbing. */
const movingOnSkies = new Set(['sand', 'mud', 'dust', 'gravel', 'marble', 'limestone', 'cliff', 'ridge', 'hill', 'dunes', 'quartz', 'pumice', 'jade']);
/** Which way from its stroke a kind's Part builds it: fans of shards point up, a cliff face hangs down. */
const rising = [
  ['crystals', 'up'],
  ['quartz', 'up'],
  ['obsidian', 'up'],
  ['cliff', 'down'],
];
/** The seeded strokes run along this line of a tile, px, waving 14 px either side. */
const skyBaseline = 100;

/** The pixels of a picture on white that are painted, above and below the band the stroke waves through. */
function paintedAboveBelow(png) {
  const { width, channels, pixels } = decodePng(png);
  let above = 0;
  let below = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    if (765 - pixels[i] - pixels[i + 1] - pixels[i + 2] < 30) continue;
    const y = Math.floor(i / channels / width);
    if (y < skyBaseline - 16) above += 1;
    else if (y > skyBaseline + 16) below += 1;
  }
  return { above, below };
}

/**
 * The grounds, stones, terrain and ground minerals from seeded strokes on the cream paper and
 * the night sky, with a contact sheet per sky and the settled and still pictures compared with
 * the recorded ones (VORN_RECORD_PICTURES=1 records them).
 */
export async function groundSkyPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./groundPictures/skies', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/ground-sky-pictures', import.meta.url)),
    family: 'grounds',
    skies: ['blank', 'night'],
    keepsMoving: (kind) => movingOnSkies.has(kind),
    more: async (page) => {
      const checks = [];
      for (const [kind, way] of rising) {
        const shot = pngOfDataUrl(await page.evaluate((k) => window.pictures.picture(k, 'settled', 'alone'), kind));
        const { above, below } = paintedAboveBelow(shot);
        const share = above / Math.max(1, above + below);
        const ok = way === 'up' ? share > 0.7 : share < 0.3;
        checks.push(check(`${kind} is built ${way} from its stroke`, ok, `${above} px above the stroke, ${below} px below`));
      }
      return checks;
    },
  });
}

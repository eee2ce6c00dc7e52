// Paints every falling, rising or rolling water kind (the fires have their own page) with the
// pointer on the real canvas and saves it growing, settled and under reduced
// motion into test-output/fire-wind-pictures, with one contact sheet of all.
// Each kind must draw, reach past the plain line it replaced and change as it
// grows; under reduced motion it must hold still. The winds and the clouds are
// painted by the canvas itself from seeded strokes, on the paper and the night
// sky, into test-output/wind-pictures (windPictureChecks, cloudPictureChecks).
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check, decodePng, differingPixels, pngOfDataUrl, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./fireWindPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/fire-wind-pictures', import.meta.url));
const deadlineMs = 30_000;
const clip = { x: 180, y: 120, width: 640, height: 400 };
const kinds = {
  water: ['ripples', 'rain', 'waterfall', 'mist', 'snow', 'ocean', 'waves'],
};
/** FIRE_WIND_KINDS=rain,snow limits a run to those kinds. */
const onlyKinds = process.env.FIRE_WIND_KINDS ? new Set(process.env.FIRE_WIND_KINDS.split(',')) : undefined;
const faded = new Set(['breeze', 'gust', 'gale', 'whirlwind', 'twister']);
/** Kinds drawn in few pixels at any moment: the winds, and the ripples' thin rings that fade as they spread. */
const faint = new Set([...faded, 'ripples']);
/** Kinds whose picture is gone or fading soon after the pen lifts are taken at once: the winds. */
const quick = new Set(faded);
/** Kinds that keep moving once settled: clouds drift, water falls, flows and rolls. */
const living = new Set(['clouds', 'rain', 'waterfall', 'mist', 'snow', 'ocean', 'waves']);
/** The plain line the kinds replaced is 6 px wide: pixels farther than this from the path are the kind's own. */
const lineReachPx = 6;
/** A channel off the paper by more than this counts as painted. */
const paperNoise = 12;

function frames(page, count = 1) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        let left = n;
        const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

/** Paints one wavy stroke across the middle of the clip, a move a frame; answers the picture halfway. */
async function paintStroke(page) {
  await page.mouse.move(300, 330);
  await page.mouse.down();
  let halfway;
  for (let s = 1; s <= 24; s += 1) {
    await page.mouse.move(300 + s * 16, 330 + Math.sin(s / 4) * 24);
    await frames(page);
    if (s === 12) halfway = await page.screenshot({ clip });
  }
  await page.mouse.up();
  return halfway;
}

/** Waits until the last stroke's last point lies `ms` behind, by the page's own clock. */
async function strokeAge(page, ms) {
  await page.waitForFunction((t) => (window.pictures.lastStroke()?.sinceEnd ?? 0) >= t, ms, { timeout: deadlineMs });
  await frames(page, 2);
}

/** Painted pixels of a shot, and those farther than the plain line's reach from the stroke's path. */
function painted(png, path) {
  const { width, channels, pixels } = decodePng(png);
  const height = pixels.length / channels / width;
  const paper = [0, 1, 2].map((c) => pixels[c]);
  let all = 0;
  let beyond = 0;
  for (let y = 0; y < height; y += 2) {
    for (let x = 0; x < width; x += 2) {
      const i = (y * width + x) * channels;
      if (![0, 1, 2].some((c) => Math.abs(pixels[i + c] - paper[c]) > paperNoise)) continue;
      all += 1;
      const px = x + clip.x;
      const py = y + clip.y;
      if (path.every((p, k) => k === 0 || segmentDistance(px, py, path[k - 1], p) > lineReachPx)) beyond += 1;
    }
  }
  return { all, beyond };
}

/** The samples (every second pixel each way) that the 6 px plain line along the path would paint. */
function lineSamples(path) {
  let length = 0;
  for (let k = 1; k < path.length; k += 1) length += Math.hypot(path[k].x - path[k - 1].x, path[k].y - path[k - 1].y);
  return (length * 2 * lineReachPx) / 4;
}

function segmentDistance(x, y, a, b) {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const len2 = dx * dx + dy * dy;
  const t = len2 > 0 ? Math.max(0, Math.min(1, ((x - a.x) * dx + (y - a.y) * dy) / len2)) : 0;
  return Math.hypot(x - a.x - t * dx, y - a.y - t * dy);
}

export async function fireWindPictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.pictures || window.picturesError, null, { timeout: deadlineMs });
    const error = await page.evaluate(() => window.picturesError);
    if (error) return [check('the picture page runs', false, error)];
    const checks = [];
    const settledShots = [];
    const labels = [];
    for (const [family, list] of Object.entries(kinds)) {
      for (const kind of list) {
        if (onlyKinds && !onlyKinds.has(kind)) continue;
        await page.emulateMedia({ reducedMotion: 'no-preference' });
        await page.evaluate((k) => window.pictures.blank(k), kind);
        const growing = await paintStroke(page);
        // Wind fades from 600 ms after its last point: its settled picture is taken at once.
        if (quick.has(kind)) await frames(page, 2);
        else await strokeAge(page, 2500);
        let settled = await page.screenshot({ clip });
        const path = (await page.evaluate(() => window.pictures.lastStroke())).points;
        if (faint.has(kind) && !quick.has(kind)) {
          // Thin rings come and go as they spread: the settled picture is the fullest of three taken 0.4 s apart.
          for (const age of [2900, 3300]) {
            await strokeAge(page, age);
            const shot = await page.screenshot({ clip });
            if (painted(shot, path).all > painted(settled, path).all) settled = shot;
          }
        }
        let later;
        if (living.has(kind)) {
          await strokeAge(page, 3500);
          later = await page.screenshot({ clip });
        }
        await page.emulateMedia({ reducedMotion: 'reduce' });
        await page.evaluate((k) => window.pictures.blank(k), kind);
        await paintStroke(page);
        // The others wait for the brush tip to fade.
        if (faded.has(kind)) await frames(page, 2);
        else await strokeAge(page, 1300);
        const reduced = await page.screenshot({ clip });
        await frames(page, 8);
        const reducedLater = await page.screenshot({ clip });
        for (const [which, shot] of [['growing', growing], ['settled', settled], ['reduced', reduced]]) writeFileSync(join(shots, `${kind}-${which}.png`), shot);
        settledShots.push(`data:image/png;base64,${settled.toString('base64')}`);
        labels.push(`${kind} (${family})`);
        const seen = painted(settled, path);
        // The plain line covers its 6 px along the whole path; a kind reaches well past it or, as thin air, covers far less.
        const line = lineSamples(path);
        const few = faint.has(kind);
        const own = seen.all > (few ? 20 : 150) && (seen.beyond > (few ? 10 : 40) || seen.all < 0.5 * line);
        checks.push(check(`${kind} draws its own picture, not the plain line along its stroke`, own, JSON.stringify({ ...seen, line })));
        checks.push(check(`${kind} changes between growing and settled`, !growing.equals(settled), 'the same picture'));
        if (later) {
          const lives = differingPixels(settled, later, 3);
          checks.push(check(`${kind} keeps moving when settled: a second later its picture has changed`, lives > 10, `${lives} pixels differ`));
        }
        const stillSeen = painted(reduced, path);
        checks.push(check(`${kind} under reduced motion draws`, stillSeen.all > 100, JSON.stringify(stillSeen)));
        if (!faded.has(kind)) checks.push(check(`${kind} under reduced motion holds still`, reduced.equals(reducedLater), 'the picture moved'));
      }
    }
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const sheet = await page.evaluate(([u, l]) => window.pictures.sheet(u, l), [settledShots, labels]);
    writeFileSync(join(shots, 'contact-sheet.png'), Buffer.from(sheet.split(',')[1], 'base64'));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

const windShots = fileURLToPath(new URL('../test-output/wind-pictures', import.meta.url));
const windKinds = ['breeze', 'gust', 'gale', 'whirlwind', 'twister'];
/** How far each wind's settled picture reaches above its stroke's highest point, px: least and most. */
const windRises = [
  ['breeze', -20, 30],
  ['gust', -20, 40],
  ['gale', -20, 40],
  ['whirlwind', 60, 130],
  ['twister', 100, 220],
];
/** The winds' page strokes wave 14 px round y = 190. */
const windStrokeTop = 190 - 14;

/** How far above the stroke's top the painted pixels of a picture on white reach, px. */
function riseAbove(png) {
  const { width, channels, pixels } = decodePng(png);
  for (let i = 0; i < pixels.length; i += channels) {
    if ([0, 1, 2].some((c) => pixels[i + c] < 240)) return windStrokeTop - Math.floor(i / channels / width);
  }
  return -Infinity;
}

/**
 * The winds on the paper and the night sky, grown and before the canvas fades
 * them: each draws, grows, keeps moving, and under reduced motion holds
 * still while it stays shown.
 */
export async function windPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./fireWindPictures/winds', import.meta.url)),
    shots: windShots,
    family: 'winds',
    skies: ['blank', 'night'],
    keepsMoving: () => true,
    more: async (page) => {
      const checks = [];
      await page.emulateMedia({ reducedMotion: 'reduce' });
      for (const kind of windKinds) {
        const [first, later] = (await page.evaluate((k) => window.pictures.stillPair(k), kind)).map(pngOfDataUrl);
        const moved = differingPixels(first, later, 4);
        checks.push(check(`${kind} under reduced motion holds still while it is shown`, moved === 0, `${moved} pixels moved`));
      }
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      // The funnel and the columns stand up from their stroke; the breeze, gust and gale blow along it.
      for (const [kind, least, most] of windRises) {
        const rise = riseAbove(pngOfDataUrl(await page.evaluate((k) => window.pictures.picture(k, 'settled', 'alone'), kind)));
        checks.push(check(`${kind} rises ${least} to ${most} px above its stroke`, rise >= least && rise <= most, `${rise} px`));
      }
      // The wind pictures are taken before a quick twister's funnel reaches its stroke's end: its view by itself stands grown there.
      const grown = pngOfDataUrl(await page.evaluate(() => window.pictures.grownTwister()));
      writeFileSync(join(windShots, 'twister-grown.png'), grown);
      checks.push(asRecorded('twister-grown', grown));
      return checks;
    },
  });
}

/** Whether a picture looks as recorded in the winds' page folder, as checkFamilyPictures compares, or records it. */
function asRecorded(name, shot) {
  const file = join(fileURLToPath(new URL('./fireWindPictures/winds/recorded', import.meta.url)), `${name}.png`);
  if (process.env.VORN_RECORD_PICTURES === '1') writeFileSync(file, shot);
  if (!existsSync(file)) return check(`${name} looks as recorded`, false, `no recorded picture ${file}`);
  const off = differingPixels(shot, readFileSync(file), 16);
  return check(`${name} looks as recorded`, off <= 20, `${off} pixels differ by more than 16 of 255`);
}

/** The clouds on the paper and the night sky: they draw, grow and drift on. */
export async function cloudPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./fireWindPictures/clouds', import.meta.url)),
    shots: windShots,
    family: 'clouds',
    skies: ['blank', 'night'],
    keepsMoving: () => true,
  });
}

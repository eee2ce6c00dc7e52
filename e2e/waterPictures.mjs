// Draws every water body growing, settled and under reduced motion from a fixed
// stroke, and compares each picture with the one recorded in waterPictures/recorded.
// VORN_RECORD_WATER=1 records the pictures anew instead.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check, decodePng, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./waterPictures', import.meta.url));
const recorded = join(pageRoot, 'recorded');
const shots = fileURLToPath(new URL('../test-output/water-pictures', import.meta.url));
const pageLimitMs = 30_000;
const clip = { x: 0, y: 0, width: 640, height: 320 };

/**
 * A pixel differs when a channel is off by more than this, of 255. A settled
 * body is kept as a texture, one colour per pixel under the moving shapes'
 * multisampling, so where their edges cross its rim a pixel may move by a few levels.
 */
const channelNoise = 10;
/** At most this many of the picture's 204,800 pixels may differ: antialiasing along a few edges. */
const differingLimit = 10;
/**
 * The river's, stream's and moonwater's moving parts are drawn by a shader that shades
 * their edges itself (a pixel-wide box filter) where the recorded pictures
 * had the canvas's multisampled triangles: along those edges at most this many
 * pixels may be off by more than the noise, and none by more than `shaderEdge`.
 */
const shaderDifferingLimit = 60;
const shaderEdge = 32;
const shaderDrawn = new Set(['river', 'stream', 'moonwater']);

const pictures = [
  ...['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'].flatMap((material) =>
    ['growing', 'settled', 'reduced'].map((which) => ({ material, which, size: 1 })),
  ),
  { material: 'river', which: 'settled', size: 2 },
  { material: 'river', which: 'growing', size: 2 },
  // The bands' stencils inside the opacity wrapper's off-screen pass.
  { material: 'river', which: 'settled', size: 2, opacity: 0.5 },
];

/**
 * Settled moonwater and ice left to move by themselves on their layer's clock,
 * as the canvas leaves them, are drawn at these stroke times, ms, and compared
 * with the view drawing itself `ownShiftPx` to the right, updated at that time.
 */
const aloneTimesMs = [6000, 7333, 9100, 12500];
const aloneMaterials = ['moonwater', 'ice'];
const ownShiftPx = 40;

/**
 * A settled pond's moving parts are drawn by the shared parts shader: the same
 * triangles under the same multisampling, but its ripple rings come from a
 * distance in the fragment shader and its reeds, glints and blooms are lines
 * and discs whose edges the shader shades, so along those thin lines single
 * pixels move by up to a quarter of their range. A settled spring's bubbles, dome and drop
 * are discs whose edges the shader shades rather than multisamples, so round
 * its smallest bubbles a pixel or two moves by an eighth of its range. Such pictures are compared after a 3 by 3
 * box blur, which still shows any shape out of place or missing.
 */
const blurredFirst = new Set(['pond-settled', 'spring-settled']);

/** The picture's colour channels, each pixel the mean of its 3 by 3 neighbourhood. */
function blurred({ width, channels, pixels }) {
  const height = pixels.length / channels / width;
  const out = new Float32Array(width * height * 3);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      for (let c = 0; c < 3; c += 1) {
        let sum = 0;
        let count = 0;
        for (let dy = -1; dy <= 1; dy += 1) {
          for (let dx = -1; dx <= 1; dx += 1) {
            const u = x + dx;
            const v = y + dy;
            if (u < 0 || v < 0 || u >= width || v >= height) continue;
            sum += pixels[(v * width + u) * channels + c];
            count += 1;
          }
        }
        out[(y * width + x) * 3 + c] = sum / count;
      }
    }
  }
  return { width, channels: 3, pixels: out };
}

/** How many pixels differ beyond noise between two PNGs of one size, and the largest channel difference; after a blur when `soft`. */
export function pictureDifference(a, b, soft = false) {
  let x = decodePng(a);
  let y = decodePng(b);
  if (x.width !== y.width || x.pixels.length / x.channels !== y.pixels.length / y.channels) return { differing: Infinity, most: 255 };
  if (soft) {
    x = blurred(x);
    y = blurred(y);
  }
  let differing = 0;
  let most = 0;
  const n = x.pixels.length / x.channels;
  for (let i = 0; i < n; i += 1) {
    let off = 0;
    for (let c = 0; c < 3; c += 1) off = Math.max(off, Math.abs(x.pixels[i * x.channels + c] - y.pixels[i * y.channels + c]));
    if (off > channelNoise) differing += 1;
    most = Math.max(most, off);
  }
  return { differing, most };
}


export async function waterPictureChecks() {
  const record = process.env.VORN_RECORD_WATER === '1';
  mkdirSync(shots, { recursive: true });
  if (record) mkdirSync(recorded, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.showWater || window.waterError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.waterError);
    if (error) return [check('the water picture page runs', false, error)];
    const checks = [];
    for (const { material, which, size, opacity = 1 } of pictures) {
      const name = `${material}${size !== 1 ? `-size${size}` : ''}${opacity !== 1 ? `-opacity${opacity}` : ''}-${which}`;
      await page.evaluate(([m, w, s, o]) => window.showWater(m, w, s, o), [material, which, size, opacity]);
      const shot = await page.screenshot({ clip });
      writeFileSync(join(shots, `${name}.png`), shot);
      const file = join(recorded, `${name}.png`);
      if (record) writeFileSync(file, shot);
      if (!existsSync(file)) {
        checks.push(check(`${name} looks as recorded`, false, `no recorded picture ${file}`));
        continue;
      }
      const { differing, most } = pictureDifference(shot, readFileSync(file), blurredFirst.has(name));
      const shaded = shaderDrawn.has(material);
      const ok = shaded ? differing <= shaderDifferingLimit && most <= shaderEdge : differing <= differingLimit;
      checks.push(check(`${name} looks as recorded`, ok, `${differing} pixels differ, by up to ${most} of 255`));
    }
    for (const material of aloneMaterials) {
      for (const at of aloneTimesMs) {
        const name = `${material}-alone-${at}`;
        const animates = await page.evaluate(([m, t]) => window.showWaterAt(m, t, true), [material, at]);
        const alone = await page.screenshot({ clip: { ...clip, width: clip.width - ownShiftPx } });
        writeFileSync(join(shots, `${name}.png`), alone);
        await page.evaluate(([m, t]) => window.showWaterAt(m, t, false), [material, at]);
        const own = await page.screenshot({ clip: { ...clip, x: ownShiftPx, width: clip.width - ownShiftPx } });
        writeFileSync(join(shots, `${name}-own.png`), own);
        const { differing, most } = pictureDifference(alone, own);
        const ok = animates && differing <= shaderDifferingLimit && most <= shaderEdge;
        checks.push(check(`${name} moves by itself as its view draws it`, ok, `${animates ? '' : 'it wants updates; '}${differing} pixels differ, by up to ${most} of 255`));
      }
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

const skies = ['blank', 'night'];
/** Kinds whose bright water moves one way: the sign of its motion down the picture, and the time between the two frames compared, ms. */
const movingWays = [
  ['waterfall', 1, 48],
  ['rain', 1, 48],
  ['snow', 1, 48],
  ['mist', -1, 400],
];
/** The changed pixels are best laid over by a shift of at least this much the way the water goes, px, fitting them this much better than none. */
const leastShiftPx = 1;
const leastFit = 0.95;
/** A kind stands off its bare sky by at least this many of its tile's 76,800 pixels. */
const leastShownPx = 600;

/**
 * Every water kind painted through the canvas on the paper and the night sky:
 * the shared family checks with a contact sheet per sky, and the water's own:
 * each kind stands out of both skies, and the falling and rising waters move
 * their bright water the way they go.
 */
export async function waterFamilyPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./waterPictures/family', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/water-family-pictures', import.meta.url)),
    family: 'waters',
    skies,
    keepsMoving: () => true,
    more: async (page) => {
      const checks = [];
      const kinds = await page.evaluate(() => window.pictures.kinds);
      for (const sky of skies) {
        for (const kind of kinds) {
          const shown = await page.evaluate(([k, s]) => window.pictures.standsOut(k, s), [kind, sky]);
          checks.push(check(`${kind} stands out of the ${sky} sky`, shown >= leastShownPx, `${shown} pixels off the bare sky`));
        }
        for (const [kind, way, gapMs] of movingWays) {
          const m = await page.evaluate(([k, s, g]) => window.pictures.motion(k, s, g), [kind, sky, gapMs]);
          const ok = m.changed >= 10 && way * m.shift >= leastShiftPx && m.error <= leastFit * m.still;
          checks.push(check(`${kind} on the ${sky} sky moves its water ${way > 0 ? 'down' : 'up'}`, ok, JSON.stringify(m)));
        }
      }
      return checks;
    },
  });
}

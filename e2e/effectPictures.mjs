// Reads back the pixels of small pictures drawn through each painted screen effect and
// through the mood grade on the painting canvas, and saves contact sheets of every mood
// (test-output/moods) and every screen effect (test-output/effects) over one world.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./effectPictures', import.meta.url));
const output = fileURLToPath(new URL('../test-output', import.meta.url));
const pageLimitMs = 60_000;

/** The RGB of a pixel of a read-back picture. */
const rgb = (pixels, width, x, y) => [0, 1, 2].map((c) => pixels[(y * width + x) * 4 + c]);
const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
const show = (v) => JSON.stringify(v);

/** Whether every pixel of `rows` by `columns` satisfies `ok`; answers the first that does not. */
function everyPixel(width, height, ok) {
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const fault = ok(x, y);
      if (fault) return `at ${x},${y}: ${fault}`;
    }
  }
  return '';
}

async function filterChecks(page) {
  const run = (c) => page.evaluate((spec) => window.filterCase(spec), c);
  const checks = [];
  const at = (r, x, y) => rgb(r.after, r.width, x, y);
  const was = (r, x, y) => rgb(r.before, r.width, x, y);

  const gradient = await run({ effect: 'pixelate', picture: 'gradient' });
  checks.push(check('the read-back picture runs top to bottom', was(gradient, 0, 63)[1] > 250 && was(gradient, 0, 0)[1] < 5, show(was(gradient, 0, 63))));
  let fault = everyPixel(96, 64, (x, y) => {
    const centre = was(gradient, Math.min(95, Math.floor(x / 9) * 9 + 4), Math.min(63, Math.floor(y / 9) * 9 + 4));
    return near(at(gradient, x, y), centre, 2) ? '' : `${show(at(gradient, x, y))} against the block centre ${show(centre)}`;
  });
  checks.push(check('pixelate shows the centre pixel of each 9 by 9 world-pixel block', !fault, fault));
  const zoomed = await run({ effect: 'pixelate', picture: 'gradient', world: { width: 40, height: 30, scale: 2, x: 8, y: 2 } });
  fault = everyPixel(80, 60, (x, y) => {
    const sx = 8 + x;
    const sy = 2 + y;
    const corner = at(zoomed, 8 + Math.floor(x / 18) * 18, 2 + Math.floor(y / 18) * 18);
    return near(at(zoomed, sx, sy), corner, 2) ? '' : `${show(at(zoomed, sx, sy))} against its block ${show(corner)}`;
  });
  const blocks = new Set(Array.from({ length: 5 }, (_, b) => show(at(zoomed, 8 + b * 18 + 9, 20)))).size;
  checks.push(check('pixelate blocks follow the world zoomed to 2x: 18 screen px', !fault && blocks === 5, fault || `${blocks} distinct blocks`));

  const flat = await run({ effect: 'shadow', picture: 'flat', colour: [200, 150, 100] });
  fault = everyPixel(96, 64, (x, y) => (near(at(flat, x, y), [144, 111, 79], 1) ? '' : show(at(flat, x, y))));
  checks.push(check('shadow multiplies the picture by 0.72, 0.74 and 0.79', !fault, fault));

  const half = await run({ effect: 'shadow', picture: 'flat', colour: [200, 150, 100], coverage: 'left' });
  checks.push(
    check(
      'an effect acts only where it was painted',
      near(at(half, 10, 30), [144, 111, 79], 1) && near(at(half, 85, 30), [200, 150, 100], 1),
      `${show(at(half, 10, 30))} painted, ${show(at(half, 85, 30))} not`,
    ),
  );
  const moved = await run({ effect: 'shadow', picture: 'flat', colour: [200, 150, 100], coverage: 'left', world: { width: 40, height: 30, scale: 2, x: 8, y: 2 } });
  checks.push(
    check(
      'the coverage follows the world as it zooms and moves',
      near(at(moved, 44, 30), [144, 111, 79], 1) && near(at(moved, 52, 30), [200, 150, 100], 1),
      `${show(at(moved, 44, 30))} left of the world's middle, ${show(at(moved, 52, 30))} right of it`,
    ),
  );

  const glow = await run({ effect: 'glow', picture: 'flat', colour: [100, 100, 100] });
  checks.push(check('glow adds 0.38 of the blurred picture', near(at(glow, 48, 32), [138, 138, 138], 2), show(at(glow, 48, 32))));

  const dim = await run({ effect: 'bloom', picture: 'flat', colour: [80, 80, 80] });
  const bright = await run({ effect: 'bloom', picture: 'flat', colour: [180, 180, 180] });
  checks.push(
    check(
      'bloom brightens only bright parts',
      near(at(dim, 48, 32), [80, 80, 80], 1) && near(at(bright, 48, 32), [225, 225, 225], 3),
      `${show(at(dim, 48, 32))} dim, ${show(at(bright, 48, 32))} bright`,
    ),
  );

  const blur = await run({ effect: 'blur', picture: 'edge' });
  const blurMid = at(blur, 47, 32)[0];
  checks.push(
    check(
      'blur softens an edge and keeps flat parts',
      at(blur, 10, 32)[0] < 2 && at(blur, 85, 32)[0] > 253 && blurMid > 40 && blurMid < 215 && at(blur, 44, 32)[0] > 20 && at(blur, 51, 32)[0] < 235,
      `${[10, 44, 47, 51, 85].map((x) => at(blur, x, 32)[0]).join(', ')}`,
    ),
  );

  const outline = await run({ effect: 'outline', picture: 'edge' });
  checks.push(
    check(
      'outline inks edges dark blue and keeps flat parts',
      near(at(outline, 48, 32), [57, 76, 98], 4) && near(at(outline, 47, 32), [27, 45, 67], 4) && near(at(outline, 85, 32), [255, 255, 255], 1) && near(at(outline, 10, 32), [0, 0, 0], 1),
      `${show(at(outline, 47, 32))} ${show(at(outline, 48, 32))} ${show(at(outline, 85, 32))}`,
    ),
  );

  const line = (r, x) => at(r, x, 32)[0];
  const trail = await run({ effect: 'trail', picture: 'line', lineX: 30 });
  const back = await run({ effect: 'trail', picture: 'line', lineX: 30, direction: [-1, 0] });
  const trailOk = (r, sign) =>
    [[0, 115], [6, 64], [12, 46], [18, 31], [-6, 0]].every(([dx, v]) => Math.abs(line(r, 30 + sign * dx) - v) <= 2);
  checks.push(
    check(
      'trail drawn left to right mixes in the colours 6, 12 and 18 steps to the left',
      trailOk(trail, 1),
      [24, 30, 36, 42, 48].map((x) => line(trail, x)).join(', '),
    ),
  );
  checks.push(
    check('trail drawn right to left mixes in the colours to the right', trailOk(back, -1), [12, 18, 24, 30, 36].map((x) => line(back, x)).join(', ')),
  );
  const echo = await run({ effect: 'echo', picture: 'line', lineX: 30 });
  checks.push(
    check(
      'echo repeats the picture 14 and 28 steps along',
      [[30, 140], [44, 71], [58, 43], [37, 0], [16, 0]].every(([x, v]) => Math.abs(line(echo, x) - v) <= 2),
      [16, 30, 37, 44, 58].map((x) => line(echo, x)).join(', '),
    ),
  );

  const prism = await run({ effect: 'prism', picture: 'edge' });
  const prismFlat = await run({ effect: 'prism', picture: 'flat', colour: [100, 100, 100] });
  const tints = [0, 30, 60, 90].map((x) => at(prismFlat, x, 20));
  checks.push(
    check(
      'prism splits red and blue apart at an edge and tints flat parts a little',
      at(prism, 46, 32)[0] > 240 && at(prism, 46, 32)[2] < 24 && at(prism, 50, 32)[2] < 24 && at(prism, 50, 32)[0] > 240 &&
        tints.every((t) => t.every((v) => v >= 99 && v <= 119)) && new Set(tints.map(show)).size > 1,
      `${show(at(prism, 46, 32))} ${show(at(prism, 50, 32))} ${show(tints)}`,
    ),
  );

  const glitchFlat = await run({ effect: 'glitch', picture: 'flat', colour: [200, 200, 200] });
  fault = everyPixel(96, 64, (x, y) => {
    if (x < 4 || x > 91) return '';
    const expected = Math.floor(y / 3) % 2 === 1 ? 200 : 188;
    return Math.abs(at(glitchFlat, x, y)[1] - expected) <= 1 ? '' : `${at(glitchFlat, x, y)[1]}, not ${expected}`;
  });
  checks.push(check('glitch dims every other 3-pixel row', !fault, fault));
  const glitch = await run({ effect: 'glitch', picture: 'line', lineX: 48, time: 3 });
  const peak = (r, y) => {
    let best = 0;
    for (let x = 1; x < 96; x += 1) if (at(r, x, y)[1] > at(r, best, y)[1]) best = x;
    return best;
  };
  fault = '';
  for (let y = 0; y < 64 && !fault; y += 1) {
    const shift = 7 * Math.sin(13.71 * Math.floor((y + 0.5) / 9) + 2.3 * Math.floor(0.4 * 3));
    if (Math.abs(peak(glitch, y) - (48 - shift)) > 1) fault = `row ${y}: the line at ${peak(glitch, y)}, not ${(48 - shift).toFixed(1)}`;
  }
  checks.push(check('glitch shifts 9-pixel bands sideways', !fault, fault));
  const still = await run({ effect: 'glitch', picture: 'line', lineX: 48, time: 3.9 });
  const later = await run({ effect: 'glitch', picture: 'line', lineX: 48, time: 5.5 });
  const same = (a, b) => a.after.every((v, i) => v === b.after[i]);
  checks.push(check('glitch bands hold still within a time step and move on after it', same(glitch, still) && !same(glitch, later), 'bands'));

  const synced = await page.evaluate(() => window.syncCase());
  checks.push(
    check(
      'a painted stroke covers its effect round its path and no further',
      near(rgb(synced.after, 96, 20, 15), [144, 111, 79], 2) && near(rgb(synced.after, 96, 20, 55), [200, 150, 100], 1),
      `${show(rgb(synced.after, 96, 20, 15))} on the stroke, ${show(rgb(synced.after, 96, 20, 55))} away from it`,
    ),
  );
  return checks;
}

/** Whether a canvas picture is grey everywhere: r, g and b within a few levels. */
function grey({ pixels }) {
  for (let i = 0; i < pixels.length; i += 4) {
    if (Math.abs(pixels[i] - pixels[i + 1]) > 3 || Math.abs(pixels[i + 1] - pixels[i + 2]) > 3) return false;
  }
  return true;
}

const colourful = ({ pixels }) => {
  let count = 0;
  for (let i = 0; i < pixels.length; i += 4) if (Math.abs(pixels[i] - pixels[i + 2]) > 40) count += 1;
  return count;
};

async function stageChecks(page) {
  const mood = (m) => page.evaluate((id) => window.moodOnStage(id), m);
  const checks = [];
  const natural = await mood('natural');
  const noir = await mood('noir');
  const sepia = await mood('sepia');
  const again = await mood('natural');
  checks.push(check('the world shows in colour without a mood', colourful(natural) > 1000 && natural.filters.length === 0, `${colourful(natural)} colourful pixels, filters ${show(natural.filters)}`));
  checks.push(check('noir turns the whole stage grey through the grade on the stage', grey(noir) && show(noir.filters) === show(['grade']), show(noir.filters)));
  const warm = (() => {
    let ok = 0;
    let all = 0;
    for (let i = 0; i < sepia.pixels.length; i += 4) {
      const [r, g, b] = [sepia.pixels[i], sepia.pixels[i + 1], sepia.pixels[i + 2]];
      if (r < 40) continue;
      all += 1;
      if (r >= g && g >= b) ok += 1;
    }
    return ok === all && all > 0;
  })();
  checks.push(check('sepia browns the stage', warm, 'pixels with blue above green or green above red'));
  checks.push(
    check(
      'switching back to natural takes the grade off the stage and the colours come back',
      again.filters.length === 0 && again.pixels.every((v, i) => Math.abs(v - natural.pixels[i]) <= 1),
      show(again.filters),
    ),
  );
  const effect = await page.evaluate(() => window.effectOnStage('glow', 'noir'));
  checks.push(check('a screen effect stroke puts its filter on the stage before the grade', show(effect.filters) === show(['glow', 'grade']), show(effect.filters)));
  checks.push(check('a screen effect runs on the world clock', effect.time !== 3 && Number.isFinite(effect.time), String(effect.time)));
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const reduced = await page.evaluate(() => window.effectOnStage('glitch', 'natural'));
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  checks.push(check('under reduced motion a screen effect holds the time 3 s', reduced.time === 3 && show(reduced.filters) === show(['glitch']), `${reduced.time} ${show(reduced.filters)}`));
  return checks;
}

/**
 * Blur and pixelate over painted crowns: every pixel along the stroke takes only colours
 * that were already round it (within a 9 world-px block either way), and the picture
 * does change there.
 */
async function crownChecks(page) {
  const checks = [];
  for (const effect of ['blur', 'pixelate']) {
    const r = await page.evaluate((e) => window.effectOverCrowns(e), effect);
    const reach = Math.ceil(9 * r.pxPerWorld) + 1;
    const { x0, x1, y0, y1 } = r.strip;
    let fault = '';
    let changed = 0;
    for (let y = y0; y <= y1 && !fault; y += 1) {
      for (let x = x0; x <= x1 && !fault; x += 1) {
        const low = [255, 255, 255];
        const high = [0, 0, 0];
        for (let v = Math.max(0, y - reach); v <= Math.min(r.height - 1, y + reach); v += 1) {
          for (let u = Math.max(0, x - reach); u <= Math.min(r.width - 1, x + reach); u += 1) {
            rgb(r.before, r.width, u, v).forEach((value, c) => {
              low[c] = Math.min(low[c], value);
              high[c] = Math.max(high[c], value);
            });
          }
        }
        const shown = rgb(r.after, r.width, x, y);
        if (shown.some((value, c) => value < low[c] - 3 || value > high[c] + 3)) {
          fault = `at ${x},${y}: ${show(shown)}, outside the colours round it ${show(low)} to ${show(high)}`;
        }
        if (shown.some((value, c) => Math.abs(value - rgb(r.before, r.width, x, y)[c]) > 12)) changed += 1;
      }
    }
    checks.push(check(`${effect} over red, yellow and green crowns shows only the crowns' own colours`, !fault && changed > 0, fault || `${changed} pixels changed`));
  }
  return checks;
}

async function saveSheet(page, fn, folder, name) {
  const url = await page.evaluate((f) => window[f](), fn);
  mkdirSync(join(output, folder), { recursive: true });
  writeFileSync(join(output, folder, name), Buffer.from(url.replace(/^data:image\/png;base64,/, ''), 'base64'));
  return url.length;
}

export async function effectPictureChecks() {
  const prepare = (page) => {
    if (process.env.VORN_E2E_VERBOSE) page.on('console', (m) => console.error(m.text()));
  };
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.effectsReady || window.effectsError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.effectsError);
    if (error) return [check('the effect picture page runs', false, error)];
    const checks = [...(await filterChecks(page)), ...(await crownChecks(page)), ...(await stageChecks(page))];
    const moods = await saveSheet(page, 'moodSheet', 'moods', 'moods.png');
    const effects = await saveSheet(page, 'effectSheet', 'effects', 'effects.png');
    checks.push(check('the contact sheets of every mood and every screen effect are drawn', moods > 10000 && effects > 10000, `${moods} ${effects}`));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  }, { prepare });
}

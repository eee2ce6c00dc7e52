// Paints on a page of the painting canvas in headless chromium with real pointer, key and
// wheel input, and checks what the canvas draws. Run alone or from run.mjs.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { decodePng, withBuiltPage } from './harness.mjs';

const repo = fileURLToPath(new URL('..', import.meta.url));
const shots = join(repo, 'test-output', 'canvas');
const viewport = { width: 1000, height: 640 };
const waters = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];

/** What is painted in a region: pixels that differ from the page's paper colour, and their width. */
async function regionStats(page, clip) {
  const { width, channels, pixels } = decodePng(await page.screenshot({ clip }));
  let count = 0;
  let low = Infinity;
  let high = -Infinity;
  for (let i = 0, n = 0; i < pixels.length; i += channels, n += 1) {
    const off = Math.abs(pixels[i] - 0xf5) + Math.abs(pixels[i + 1] - 0xf3) + Math.abs(pixels[i + 2] - 0xe9);
    if (off > 24) count += 1;
    if (off > 60) {
      low = Math.min(low, n % width);
      high = Math.max(high, n % width);
    }
  }
  return { count, width: high >= low ? high - low : 0 };
}

const painted = async (page, clip) => (await regionStats(page, clip)).count;
const paintedWidth = async (page, clip) => (await regionStats(page, clip)).width;

/** Twenty small wheel events at once, as a trackpad sends them. */
function wheelBurst(page, deltaY) {
  return page.evaluate((dy) => {
    const surface = document.querySelector('canvas');
    for (let i = 0; i < 20; i += 1) {
      surface.dispatchEvent(new WheelEvent('wheel', { deltaY: dy, clientX: 500, clientY: 400, bubbles: true, cancelable: true }));
    }
  }, deltaY);
}

/** How long any one condition may take to come true on a busy machine, ms. */
const deadlineMs = 30_000;

/** Resolves once the page has drawn `count` more animation frames. */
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

/** Measures again every few frames until `ok` holds or the deadline passes; answers the last measure. */
async function until(page, measure, ok, timeoutMs = deadlineMs) {
  const end = Date.now() + timeoutMs;
  let value = await measure();
  while (!ok(value) && Date.now() < end) {
    await frames(page, 3);
    value = await measure();
  }
  return value;
}

/** The measure once it holds within 2 % over two spans of eight frames (a settled picture). */
async function settled(page, measure) {
  let last = await measure();
  let calm = 0;
  const end = Date.now() + deadlineMs;
  while (calm < 2 && Date.now() < end) {
    await frames(page, 8);
    const next = await measure();
    calm = Math.abs(next - last) <= 0.02 * Math.max(last, 1) ? calm + 1 : 0;
    last = next;
  }
  return last;
}

/** The canvas state the page reports. */
const pageState = (page) => page.evaluate(() => JSON.parse(document.querySelector('[data-testid="canvas-page"]')?.dataset.state ?? 'null'));

/** Waits until the page reports a state with every field of `want`. */
function waitForState(page, want) {
  return page.waitForFunction(
    (fields) => {
      const state = JSON.parse(document.querySelector('[data-testid="canvas-page"]')?.dataset.state ?? 'null');
      return state !== null && Object.entries(fields).every(([key, value]) => state[key] === value);
    },
    want,
    { timeout: deadlineMs },
  );
}

/** Whether a region shows the same picture over `count` frames. */
async function same(page, clip, count) {
  const a = await page.screenshot({ clip });
  await frames(page, count);
  const b = await page.screenshot({ clip });
  return a.equals(b);
}

/** Drags along a wavy line with the mouse, a move every frame. */
async function drag(page, from, steps = 30, stepPx = 8, { hold = true, wave = 28 } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let s = 1; s <= steps; s += 1) {
    await page.mouse.move(from.x + s * stepPx, from.y + Math.sin(s / 5) * wave);
    await frames(page);
  }
  if (hold) await page.mouse.up();
}

async function pondLoop(page, centre) {
  await page.mouse.move(centre.x - 90, centre.y);
  await page.mouse.down();
  for (let s = 1; s <= 36; s += 1) {
    const a = Math.PI + (s / 36) * 6.1;
    await page.mouse.move(centre.x + Math.cos(a) * 90, centre.y + Math.sin(a) * 60);
    await frames(page);
  }
  await page.mouse.up();
}

/** The share of a region's painted pixels within `within` (per channel sum) of a colour. */
async function colourShare(page, clip, hex, within = 60) {
  const want = [1, 3, 5].map((i) => Number.parseInt(hex.slice(i, i + 2), 16));
  const { channels, pixels } = decodePng(await page.screenshot({ clip }));
  let painted = 0;
  let near = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    const off = Math.abs(pixels[i] - 0xf5) + Math.abs(pixels[i + 1] - 0xf3) + Math.abs(pixels[i + 2] - 0xe9);
    if (off <= 60) continue;
    painted += 1;
    if (Math.abs(pixels[i] - want[0]) + Math.abs(pixels[i + 1] - want[1]) + Math.abs(pixels[i + 2] - want[2]) <= within) near += 1;
  }
  return painted ? near / painted : 0;
}

const choose = (page, material) => page.click(`button[data-material=${material}]`);
const press = (page, label) => page.getByRole('button', { name: label, exact: true }).click();

/** Returns the checks with their results. */
export async function canvasChecks() {
  mkdirSync(shots, { recursive: true });
  const checks = [];
  const check = (name, ok, detail = '') => checks.push({ name, ok: Boolean(ok), detail: String(detail) });
  return withBuiltPage(join(repo, 'e2e', 'canvasPage'), '', async (page, errors, url) => {
    const firstFrame = () => page.waitForFunction(() => document.documentElement.dataset.firstFrame === 'drawn', null, { timeout: 30000 });
    const open = async () => {
      await page.goto(url);
      await firstFrame();
    };
    await firstFrame();
    const label = () => page.evaluate(() => document.querySelector('canvas')?.getAttribute('aria-label'));
    check('the surface invites choosing a brush', (await label()) === 'Painting canvas. Choose a brush from the palette to paint with.', await label());

    // A river grows over several frames while it is painted, then holds.
    await choose(page, 'river');
    check('choosing the river labels the surface', (await label()) === 'Painting canvas. Drag to paint a river.', await label());
    const area = { x: 100, y: 200, width: 420, height: 200 };
    await page.mouse.move(140, 300);
    await page.mouse.down();
    const growth = [];
    for (let s = 1; s <= 40; s += 1) {
      await page.mouse.move(140 + s * 8, 300 + Math.sin(s / 5) * 30);
      await frames(page);
      if (s % 10 === 0) growth.push(await painted(page, area));
    }
    await page.mouse.up();
    await waitForState(page, { count: 1, drawing: false });
    const river = await settled(page, () => painted(page, area));
    growth.push(river);
    const drawing = growth.slice(0, 4);
    check(
      'a river stroke grows over several frames',
      drawing.every((n, i) => i === 0 || n > drawing[i - 1]) && drawing[0] > 50 && river > drawing[3] * 0.9,
      growth.join(', '),
    );

    await page.keyboard.press('Control+z');
    await waitForState(page, { count: 0, canRedo: true });
    const undone = await until(page, () => painted(page, area), (n) => n < river * 0.02);
    check('Ctrl+Z removes the river', undone < river * 0.02, `${undone} of ${river}`);
    await page.keyboard.press('Control+Shift+Z');
    await waitForState(page, { count: 1 });
    const redone = await until(page, () => painted(page, area), (n) => Math.abs(n - river) < river * 0.1);
    check('Ctrl+Shift+Z brings it back', Math.abs(redone - river) < river * 0.1, `${redone} against ${river}`);
    await page.keyboard.press('Control+z');
    await waitForState(page, { count: 0, canRedo: true });
    await page.keyboard.press('Control+y');
    await waitForState(page, { count: 1 });
    const again = await until(page, () => painted(page, area), (n) => Math.abs(n - river) < river * 0.1);
    check('Ctrl+Y redoes too', Math.abs(again - river) < river * 0.1, `${again} against ${river}`);

    // Wheel zoom: one step in widens what is drawn by 1.25; a burst within 80 ms is one step.
    // The steps alternate in direction, so none falls in another's 80 ms.
    const whole = { x: 0, y: 80, width: viewport.width, height: viewport.height - 80 };
    const before = await paintedWidth(page, whole);
    const ratio = async () => (await paintedWidth(page, whole)) / before;
    const near = (want, within) => (r) => Math.abs(r - want) < within;
    await page.mouse.move(500, 400);
    await page.mouse.wheel(0, -100);
    await waitForState(page, { zoom: 1.25 });
    const stepIn = await until(page, ratio, near(1.25, 0.06));
    check('a wheel step up zooms in one step', near(1.25, 0.06)(stepIn), stepIn.toFixed(3));
    await page.mouse.wheel(0, 100);
    await waitForState(page, { zoom: 1 });
    const stepOut = await until(page, ratio, near(1, 0.04));
    check('a wheel step down zooms back out', near(1, 0.04)(stepOut), stepOut.toFixed(3));
    await wheelBurst(page, -3);
    await page.waitForFunction(() => JSON.parse(document.querySelector('[data-testid="canvas-page"]').dataset.state).zoom !== 1, null, { timeout: deadlineMs });
    const burstZoom = (await pageState(page)).zoom;
    const burst = await until(page, ratio, near(1.25, 0.06));
    check('twenty small wheel events within 80 ms zoom one step', burstZoom === 1.25 && near(1.25, 0.06)(burst), `zoom ${burstZoom}, ${burst.toFixed(3)}`);
    await wheelBurst(page, 3);
    await waitForState(page, { zoom: 1 });

    // Pause: finished strokes hold still, a stroke painted meanwhile still grows.
    await choose(page, 'stream');
    await drag(page, { x: 560, y: 480 }, 40, 9);
    await waitForState(page, { count: 2, drawing: false });
    const streamArea = { x: 540, y: 420, width: 420, height: 140 };
    const moving = await until(page, async () => !(await same(page, streamArea, 4)), (changed) => changed);
    check('a finished stream keeps moving', moving);
    await press(page, 'Pause world');
    await waitForState(page, { paused: true });
    // Each finished view takes one more update after the pause, then holds.
    await frames(page, 3);
    check('pause holds finished strokes', await same(page, streamArea, 30));
    const liveArea = { x: 100, y: 470, width: 400, height: 150 };
    await page.mouse.move(140, 540);
    await page.mouse.down();
    const paused = [];
    for (let s = 1; s <= 30; s += 1) {
      await page.mouse.move(140 + s * 9, 540 + Math.sin(s / 5) * 20);
      await frames(page);
      if (s % 15 === 0) paused.push(await painted(page, liveArea));
    }
    await page.mouse.up();
    check('a stroke painted while paused still grows', paused[1] > paused[0] && paused[0] > 0, paused.join(' < '));
    await press(page, 'Resume world');
    await waitForState(page, { paused: false, count: 3, drawing: false });

    // The eraser rubs part of the river away.
    const riverArea = { x: 100, y: 200, width: 420, height: 200 };
    const unerased = await settled(page, () => painted(page, riverArea));
    await press(page, 'Eraser');
    check('the eraser labels the surface', (await label()) === 'World canvas. Drag across objects to erase.', await label());
    await page.mouse.move(300, 220);
    await page.mouse.down();
    for (let s = 1; s <= 20; s += 1) {
      await page.mouse.move(300, 220 + s * 8);
      await frames(page);
    }
    await page.mouse.up();
    const band = { x: 296, y: 200, width: 8, height: 200 };
    const inBand = await until(page, () => painted(page, band), (n) => n < 20);
    const erased = await painted(page, riverArea);
    check(
      'the eraser rubs away the band it crossed and only that',
      inBand < 20 && erased < unerased * 0.99 && erased > unerased * 0.9,
      `${inBand} left in the band, ${erased} of ${unerased} in all`,
    );
    await page.screenshot({ path: join(shots, 'erased-river.png') });

    // Move view: a drag pans the world sideways.
    await press(page, 'Move view');
    check('Move view labels the surface', (await label()) === 'World canvas. Drag left or right to move the view.', await label());
    const left = { x: 0, y: 200, width: 90, height: 200 };
    const leftBefore = await painted(page, left);
    await page.mouse.move(500, 300);
    await page.mouse.down();
    await page.mouse.move(350, 300, { steps: 8 });
    await page.mouse.up();
    const leftAfter = await until(page, () => painted(page, left), (n) => n > leftBefore + 200);
    check('a Move view drag pans the world', leftAfter > leftBefore + 200, `${leftBefore} then ${leftAfter}`);

    // The colour brush paints in the colour chosen, each stroke in its own.
    await open();
    const stripes = [
      { hex: '#d95763', y: 200 },
      { hex: '#6baa82', y: 330 },
    ];
    for (const { hex, y } of stripes) {
      await page.click(`button[data-colour="${hex}"]`);
      await drag(page, { x: 150, y }, 30, 10, { wave: 10 });
    }
    await waitForState(page, { count: 2, drawing: false });
    for (const { hex, y } of stripes) {
      const clip = { x: 140, y: y - 30, width: 320, height: 60 };
      const share = await until(page, () => colourShare(page, clip, hex), (v) => v > 0.6);
      check(`a colour stroke paints in its colour ${hex}`, share > 0.6, `${(share * 100).toFixed(0)} % of its pixels`);
    }
    await page.screenshot({ path: join(shots, 'colour.png') });

    // A stroke draws in full however long it grows: its far end shows, past 512 px from its start,
    // for the colour brush, a water and the interim line, and after part of it is erased.
    for (const material of ['colour', 'river', 'pine']) {
      await open();
      if (material === 'colour') await page.click('button[data-colour="#d95763"]');
      else await choose(page, material);
      await drag(page, { x: 30, y: 330 }, 92, 10, { wave: 20 });
      await waitForState(page, { count: 1, drawing: false });
      // The eraser hides the brush tip, which would otherwise glow over the far end.
      await press(page, 'Eraser');
      const farEnd = { x: 800, y: 260, width: 150, height: 140 };
      const start = { x: 20, y: 260, width: 150, height: 140 };
      const startPainted = await until(page, () => painted(page, start), (n) => n > 300);
      const far = await settled(page, () => painted(page, farEnd));
      check(`a long ${material} stroke draws to its far end`, far > startPainted * 0.5 && startPainted > 300, `${far} at the end, ${startPainted} at the start`);
      await page.mouse.move(100, 250);
      await page.mouse.down();
      for (let s = 1; s <= 16; s += 1) {
        await page.mouse.move(100, 250 + s * 10);
        await frames(page);
      }
      await page.mouse.up();
      const rubbed = { x: 96, y: 260, width: 8, height: 140 };
      const gone = await until(page, () => painted(page, rubbed), (n) => n < 20);
      const farAfter = await settled(page, () => painted(page, farEnd));
      check(
        `erasing near the start of a long ${material} stroke keeps its far end`,
        gone < 20 && farAfter > far * 0.8,
        `${gone} left where erased, ${farAfter} of ${far} at the far end`,
      );
      await page.screenshot({ path: join(shots, `long-${material}.png`) });
    }

    // Every water body, painted on a fresh page and saved as a picture. Each must cover far
    // more than the interim line of the same stroke does, and a pond fills its loop.
    const bodyArea = { x: 200, y: 200, width: 600, height: 320 };
    const loopInside = { x: 450, y: 335, width: 100, height: 50 };
    await open();
    await choose(page, 'pine');
    await drag(page, { x: 330, y: 360 }, 42, 8);
    await waitForState(page, { count: 1, drawing: false });
    const interimLine = await settled(page, () => painted(page, bodyArea));
    await open();
    await choose(page, 'pine');
    await pondLoop(page, { x: 500, y: 360 });
    await waitForState(page, { count: 1, drawing: false });
    const interimInside = await settled(page, () => painted(page, loopInside));
    for (const material of waters) {
      await open();
      await choose(page, material);
      if (material === 'pond') await pondLoop(page, { x: 500, y: 360 });
      else await drag(page, { x: 330, y: 360 }, 42, 8);
      await waitForState(page, { count: 1, drawing: false });
      const n = await settled(page, () => painted(page, bodyArea));
      check(`a ${material} stroke draws its creation, not the interim line`, n > 2 * interimLine, `${n} against the line's ${interimLine}`);
      if (material === 'pond') {
        const inside = await painted(page, loopInside);
        check('a pond fills its loop where the interim line leaves paper', inside > 0.8 * loopInside.width * loopInside.height && interimInside < 50, `${inside} inside, the line ${interimInside}`);
      }
      await page.screenshot({ path: join(shots, `${material}.png`) });
    }
    if (errors.length) check('the page raises no errors', false, errors.join('\n'));
    else check('the page raises no errors', true);
    return checks;
  }, { browser: { viewport } });
}

/** Screenshots through output copies, on a page that drives the canvas directly. */
export async function captureChecks() {
  return withBuiltPage(join(repo, 'e2e', 'canvasCapture'), '', async (page, errors) => {
    await page.waitForFunction(() => window.captureChecks || window.captureError, null, { timeout: 600_000 });
    const error = await page.evaluate(() => window.captureError);
    if (error) return [{ name: 'the capture page runs', ok: false, detail: error }];
    const checks = await page.evaluate(() => window.captureChecks);
    checks.push({ name: 'the capture page raises no errors', ok: errors.length === 0, detail: errors.join('\n') });
    return checks;
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const fail = (name) => (error) => [{ name, ok: false, detail: String(error?.stack ?? error) }];
  const checks = [...(await canvasChecks().catch(fail('painting canvas'))), ...(await captureChecks().catch(fail('capture')))];
  for (const c of checks) console.log(`${c.ok ? 'ok  ' : 'FAIL'} canvas: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
  const failed = checks.filter((c) => !c.ok).length;
  console.log(`e2e: ${checks.length - failed} passed, ${failed} failed`);
  writeFileSync(join(shots, 'checks.json'), JSON.stringify(checks, null, 2));
  process.exitCode = failed ? 1 : 0;
}

// Paints on a page of the painting canvas in headless chromium with real pointer, key and
// wheel input, and checks what the canvas draws. Run alone or from run.mjs.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';
import { decodePng, serveDir } from './harness.mjs';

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

/** Whether two captures of a region are the same picture. */
async function same(page, clip, waitMs) {
  const a = await page.screenshot({ clip });
  await page.waitForTimeout(waitMs);
  const b = await page.screenshot({ clip });
  return a.equals(b);
}

/** Drags along a wavy line with the mouse, a move every frame or so. */
async function drag(page, from, steps = 30, stepPx = 8, { hold = true } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let s = 1; s <= steps; s += 1) {
    await page.mouse.move(from.x + s * stepPx, from.y + Math.sin(s / 5) * 28);
    await page.waitForTimeout(16);
  }
  if (hold) await page.mouse.up();
}

async function pondLoop(page, centre) {
  await page.mouse.move(centre.x - 90, centre.y);
  await page.mouse.down();
  for (let s = 1; s <= 36; s += 1) {
    const a = Math.PI + (s / 36) * 6.1;
    await page.mouse.move(centre.x + Math.cos(a) * 90, centre.y + Math.sin(a) * 60);
    await page.waitForTimeout(16);
  }
  await page.mouse.up();
}

const choose = (page, material) => page.click(`button[data-material=${material}]`);
const press = (page, label) => page.getByRole('button', { name: label, exact: true }).click();

/** Returns the checks with their results. */
export async function canvasChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-canvas-'));
  const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
  mkdirSync(shots, { recursive: true });
  const checks = [];
  const check = (name, ok, detail = '') => checks.push({ name, ok: Boolean(ok), detail: String(detail) });
  let server;
  let browser;
  try {
    await build({ configFile: false, logLevel: 'warn', root: join(repo, 'e2e', 'canvasPage'), base: './', build: { outDir: out, emptyOutDir: true } });
    let url;
    ({ server, url } = await serveDir(out));
    browser = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      viewport,
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    const open = async () => {
      await page.goto(url);
      await page.waitForFunction(() => document.documentElement.dataset.firstFrame === 'drawn', null, { timeout: 30000 });
    };
    await open();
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
      await page.waitForTimeout(16);
      if (s % 10 === 0) growth.push(await painted(page, area));
    }
    await page.mouse.up();
    await page.waitForTimeout(600);
    const river = await painted(page, area);
    growth.push(river);
    const drawing = growth.slice(0, 4);
    check(
      'a river stroke grows over several frames',
      drawing.every((n, i) => i === 0 || n > drawing[i - 1]) && drawing[0] > 50 && river > drawing[3] * 0.9,
      growth.join(', '),
    );

    await page.keyboard.press('Control+z');
    await page.waitForTimeout(200);
    const undone = await painted(page, area);
    check('Ctrl+Z removes the river', undone < river * 0.02, `${undone} of ${river}`);
    await page.keyboard.press('Control+Shift+Z');
    await page.waitForTimeout(700);
    const redone = await painted(page, area);
    check('Ctrl+Shift+Z brings it back', Math.abs(redone - river) < river * 0.1, `${redone} against ${river}`);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+y');
    await page.waitForTimeout(700);
    check('Ctrl+Y redoes too', Math.abs((await painted(page, area)) - river) < river * 0.1);

    // Wheel zoom: one step in widens what is drawn by 1.25; a burst within 80 ms is one step.
    const whole = { x: 0, y: 80, width: viewport.width, height: viewport.height - 80 };
    const before = await paintedWidth(page, whole);
    await page.mouse.move(500, 400);
    await page.mouse.wheel(0, -100);
    await page.waitForTimeout(300);
    const stepIn = (await paintedWidth(page, whole)) / before;
    check('a wheel step up zooms in one step', Math.abs(stepIn - 1.25) < 0.06, stepIn.toFixed(3));
    await page.waitForTimeout(120);
    await page.mouse.wheel(0, 100);
    await page.waitForTimeout(300);
    const stepOut = (await paintedWidth(page, whole)) / before;
    check('a wheel step down zooms back out', Math.abs(stepOut - 1) < 0.04, stepOut.toFixed(3));
    await page.waitForTimeout(120);
    await wheelBurst(page, -3);
    await page.waitForTimeout(300);
    const burst = (await paintedWidth(page, whole)) / before;
    check('twenty small wheel events within 80 ms zoom one step', Math.abs(burst - 1.25) < 0.06, burst.toFixed(3));
    await page.waitForTimeout(120);
    await wheelBurst(page, 3);
    await page.waitForTimeout(300);

    // Pause: finished strokes hold still, a stroke painted meanwhile still grows.
    await choose(page, 'stream');
    await drag(page, { x: 560, y: 480 }, 40, 9);
    await page.waitForTimeout(800);
    const streamArea = { x: 540, y: 420, width: 420, height: 140 };
    check('a finished stream keeps moving', !(await same(page, streamArea, 300)));
    await press(page, 'Pause world');
    await page.waitForTimeout(200);
    check('pause holds finished strokes', await same(page, streamArea, 500));
    const liveArea = { x: 100, y: 470, width: 400, height: 150 };
    await page.mouse.move(140, 540);
    await page.mouse.down();
    const paused = [];
    for (let s = 1; s <= 30; s += 1) {
      await page.mouse.move(140 + s * 9, 540 + Math.sin(s / 5) * 20);
      await page.waitForTimeout(16);
      if (s % 15 === 0) paused.push(await painted(page, liveArea));
    }
    await page.mouse.up();
    check('a stroke painted while paused still grows', paused[1] > paused[0] && paused[0] > 0, paused.join(' < '));
    await press(page, 'Resume world');

    // The eraser rubs part of the river away.
    await page.waitForTimeout(500);
    const riverArea = { x: 100, y: 200, width: 420, height: 200 };
    const unerased = await painted(page, riverArea);
    await press(page, 'Eraser');
    check('the eraser labels the surface', (await label()) === 'World canvas. Drag across objects to erase.', await label());
    await page.mouse.move(300, 220);
    await page.mouse.down();
    for (let s = 1; s <= 20; s += 1) {
      await page.mouse.move(300, 220 + s * 8);
      await page.waitForTimeout(16);
    }
    await page.mouse.up();
    await page.waitForTimeout(300);
    const erased = await painted(page, riverArea);
    check('the eraser rubs part of the river away', erased < unerased * 0.95 && erased > unerased * 0.3, `${erased} of ${unerased}`);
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
    await page.waitForTimeout(200);
    check('a Move view drag pans the world', (await painted(page, left)) > leftBefore + 200, `${leftBefore} then ${await painted(page, left)}`);

    // Every water body, painted on a fresh page and saved as a picture.
    for (const material of waters) {
      await open();
      await choose(page, material);
      if (material === 'pond') await pondLoop(page, { x: 500, y: 360 });
      else await drag(page, { x: 330, y: 360 }, 42, 8);
      await page.waitForTimeout(2600);
      const n = await painted(page, { x: 200, y: 200, width: 600, height: 320 });
      check(`a ${material} stroke draws its creation`, n > 3000, n);
      await page.screenshot({ path: join(shots, `${material}.png`) });
    }
    if (errors.length) check('the page raises no errors', false, errors.join('\n'));
    else check('the page raises no errors', true);
    return checks;
  } finally {
    await browser?.close();
    server?.close();
    rmSync(out, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
}

/** Screenshots through output copies, on a page that drives the canvas directly. */
export async function captureChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-capture-'));
  const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
  let server;
  let browser;
  try {
    await build({ configFile: false, logLevel: 'warn', root: join(repo, 'e2e', 'canvasCapture'), base: './', build: { outDir: out, emptyOutDir: true } });
    let url;
    ({ server, url } = await serveDir(out));
    browser = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url);
    await page.waitForFunction(() => window.captureChecks || window.captureError, null, { timeout: 120000 });
    const error = await page.evaluate(() => window.captureError);
    if (error) return [{ name: 'the capture page runs', ok: false, detail: error }];
    const checks = await page.evaluate(() => window.captureChecks);
    checks.push({ name: 'the capture page raises no errors', ok: errors.length === 0, detail: errors.join('\n') });
    return checks;
  } finally {
    await browser?.close();
    server?.close();
    rmSync(out, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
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

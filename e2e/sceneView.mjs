// Draws a world file's own scene in headless chromium and checks what the
// scene view drew and what its hit tests find.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { check, serveDir, withBrowser } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./sceneView', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/scene-behaviours', import.meta.url));
/** A behaviour's picture must differ from its bare sky in at least this many pixels. */
const visiblePixels = 20;
const pageLimitMs = 30_000;

/** Builds the page, serves it and hands a fresh chromium page at `query` to `fn`. */
async function withScenePage(query, fn) {
  const out = mkdtempSync(join(tmpdir(), 'vorn-scene-'));
  let server;
  try {
    await build({ configFile: false, logLevel: 'warn', root: pageRoot, base: './', build: { outDir: out, emptyOutDir: true } });
    const served = await serveDir(out);
    server = served.server;
    return await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(`${served.url}${query}`);
      await page.waitForFunction(() => window.sceneChecks || window.sceneError, null, { timeout: 120_000 });
      const error = await page.evaluate(() => window.sceneError);
      if (error) return [check('the scene page runs', false, error)];
      const checks = await fn(page);
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    });
  } finally {
    server?.close();
    rmSync(out, { recursive: true, force: true });
  }
}

export async function sceneBehaviourChecks() {
  return withScenePage('?behaviours', async (page) => {
    const { shots: pictures, sheet } = await page.evaluate(() => window.behaviourSheet);
    mkdirSync(shots, { recursive: true });
    const png = (data) => Buffer.from(data.replace(/^data:image\/png;base64,/, ''), 'base64');
    for (const shot of pictures) writeFileSync(join(shots, `${shot.name}.png`), png(shot.png));
    writeFileSync(join(shots, 'contact-sheet.png'), png(sheet));
    const blank = pictures.filter((s) => s.changed < visiblePixels).map((s) => `${s.name} (${s.changed})`);
    return [
      check('draws all 45 behaviours, each in a scene of its own', pictures.length === 45, pictures.length),
      check('every behaviour draws something over its sky', blank.length === 0, blank.join(', ')),
    ];
  });
}

export async function sceneViewChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-scene-'));
  let server;
  try {
    await build({ configFile: false, logLevel: 'warn', root: pageRoot, base: './', build: { outDir: out, emptyOutDir: true } });
    const served = await serveDir(out);
    server = served.server;
    return await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(served.url);
      await page.waitForFunction(() => window.sceneChecks || window.sceneError, null, { timeout: pageLimitMs });
      const error = await page.evaluate(() => window.sceneError);
      if (error) return [check('the scene page runs', false, error)];
      const checks = (await page.evaluate(() => window.sceneChecks)).map((c) => check(c.name, c.ok, c.detail));
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    });
  } finally {
    server?.close();
    rmSync(out, { recursive: true, force: true });
  }
}

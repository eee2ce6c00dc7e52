// Renders the sound engine offline in headless chromium and checks onsets,
// levels, silence, seeded repeats and the music lanes' gate; saves the waveforms.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { check, serveDir, withBrowser } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./soundRender', import.meta.url));
const shots = fileURLToPath(new URL('../test-output', import.meta.url));
const pageLimitMs = 90_000;

export async function soundRenderChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-sound-'));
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
      await page.waitForFunction(() => window.soundChecks || window.soundError, null, { timeout: pageLimitMs });
      const error = await page.evaluate(() => window.soundError);
      if (error) return [check('the sound page runs', false, error)];
      mkdirSync(shots, { recursive: true });
      await page.locator('#waves').screenshot({ path: join(shots, 'sound-renders.png') });
      const checks = (await page.evaluate(() => window.soundChecks)).map((c) => check(c.name, c.ok, c.detail));
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    });
  } finally {
    server?.close();
    rmSync(out, { recursive: true, force: true });
  }
}

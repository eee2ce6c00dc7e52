// Draws a world file's own scene in headless chromium and checks what the
// scene view drew and what its hit tests find.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { check, serveDir, withBrowser } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./sceneView', import.meta.url));
const pageLimitMs = 30_000;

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

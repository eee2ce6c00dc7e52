// The storage modules on a page of their own in chromium: the media library
// and recovery on the browser's real IndexedDB, previews, conversions, the
// watermark and video recording.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { serveDir, withBrowser } from './harness.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..');
const shots = join(repo, 'test-output');

export async function storageChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-storage-'));
  let server;
  try {
    await build({ configFile: false, logLevel: 'warn', root: join(repo, 'e2e', 'storagePage'), base: './', build: { outDir: out, emptyOutDir: true } });
    let url;
    ({ server, url } = await serveDir(out));
    return await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(url);
      await page.waitForFunction(() => window.storageChecks || window.storageError, null, { timeout: 150000 });
      const error = await page.evaluate(() => window.storageError);
      if (error) return [{ name: 'the storage page runs', ok: false, detail: error }];
      const checks = await page.evaluate(() => window.storageChecks);
      mkdirSync(shots, { recursive: true });
      await page.locator('#watermark').screenshot({ path: join(shots, 'storage-watermark.png') });
      checks.push({ name: 'the storage page raises no errors', ok: errors.length === 0, detail: errors.join('\n') });
      return checks;
    });
  } finally {
    server?.close();
    rmSync(out, { recursive: true, force: true });
  }
}

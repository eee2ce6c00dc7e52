// The storage modules on a page of their own in chromium: the media library
// and recovery on the browser's real IndexedDB, previews, conversions, the
// watermark and video recording.
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { withBuiltPage } from './harness.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..');
const shots = join(repo, 'test-output');

export async function storageChecks() {
  return withBuiltPage(join(repo, 'e2e', 'storagePage'), '', async (page, errors) => {
    await page.waitForFunction(() => window.storageChecks || window.storageError, null, { timeout: 150000 });
    const error = await page.evaluate(() => window.storageError);
    if (error) return [{ name: 'the storage page runs', ok: false, detail: error }];
    const checks = await page.evaluate(() => window.storageChecks);
    mkdirSync(shots, { recursive: true });
    await page.locator('#watermark').screenshot({ path: join(shots, 'storage-watermark.png') });
    checks.push({ name: 'the storage page raises no errors', ok: errors.length === 0, detail: errors.join('\n') });
    return checks;
  });
}

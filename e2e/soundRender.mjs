// Renders the sound engine offline in headless chromium and checks onsets,
// levels, silence, seeded repeats and the music lanes' gate; saves the waveforms.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./soundRender', import.meta.url));
const shots = fileURLToPath(new URL('../test-output', import.meta.url));
const pageLimitMs = 90_000;

export async function soundRenderChecks() {
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.soundChecks || window.soundError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.soundError);
    if (error) return [check('the sound page runs', false, error)];
    mkdirSync(shots, { recursive: true });
    await page.locator('#waves').screenshot({ path: join(shots, 'sound-renders.png') });
    const checks = (await page.evaluate(() => window.soundChecks)).map((c) => check(c.name, c.ok, c.detail));
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

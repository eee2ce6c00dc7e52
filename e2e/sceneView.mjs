// Draws a world file's own scene in headless chromium and checks what the
// scene view drew and what its hit tests find.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./sceneView', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/scene-behaviours', import.meta.url));
/** A behaviour's picture must differ from its bare sky in at least this many pixels. */
const visiblePixels = 20;
const pageLimitMs = 30_000;
/** Drawing all 45 behaviours takes a while on a busy machine. */
const behaviourLimitMs = 120_000;

/** Opens the scene page at `query`, waits for its report and hands the page to `fn`. */
function withScenePage(query, timeout, fn) {
  return withBuiltPage(pageRoot, query, async (page, errors) => {
    await page.waitForFunction(() => window.sceneChecks || window.sceneError, null, { timeout });
    const error = await page.evaluate(() => window.sceneError);
    if (error) return [check('the scene page runs', false, error)];
    const checks = await fn(page);
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

export async function sceneBehaviourChecks() {
  return withScenePage('?behaviours', behaviourLimitMs, async (page) => {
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
  return withScenePage('', pageLimitMs, async (page) => (await page.evaluate(() => window.sceneChecks)).map((c) => check(c.name, c.ok, c.detail)));
}

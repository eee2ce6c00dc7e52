// Draws the fourteen built-in worlds in headless chromium: a picture of each
// at 1280 by 800 and 480 by 480 and a contact sheet in test-output/worlds.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./worlds', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/worlds', import.meta.url));
const fixtures = fileURLToPath(new URL('../frontend/scenery/worlds/fixtures', import.meta.url));
const pageLimitMs = 600_000;
/** The night and the dreamscape are the built-in worlds with dark skies. */
const darkWorlds = ['night', 'dreamscape'];
/** A world drawn as one flat colour (or a bare sky) shows only a few colours. */
const fewestColours = 6;

export async function worldChecks() {
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.worldSheet || window.worldError, null, { timeout: pageLimitMs, polling: 500 });
    const error = await page.evaluate(() => window.worldError);
    if (error) return [check('the worlds page runs', false, error)];
    const { shots: pictures, reports, sheet, canvas } = await page.evaluate(() => window.worldSheet);
    mkdirSync(shots, { recursive: true });
    const png = (data) => Buffer.from(data.replace(/^data:image\/png;base64,/, ''), 'base64');
    for (const shot of pictures) writeFileSync(join(shots, `${shot.world}-${shot.size}.png`), png(shot.png));
    writeFileSync(join(shots, 'contact-sheet.png'), png(sheet));
    writeFileSync(join(shots, 'dark-skies.json'), `${JSON.stringify(Object.fromEntries(reports.map((r) => [r.world, r.dark])), null, 2)}\n`);
    const flat = pictures.filter((s) => s.colours < fewestColours).map((s) => `${s.world} ${s.size} (${s.colours})`);
    const dark = reports.filter((r) => r.dark).map((r) => r.world);
    const kept = (world) => JSON.parse(readFileSync(join(fixtures, `eraseTargets.${world}.json`), 'utf8'));
    const moved = reports.filter((r) => JSON.stringify(r.eraseIds) !== JSON.stringify(kept(r.world))).map((r) => r.world);
    return [
      check('draws all fourteen worlds at both sizes', pictures.length === 28, pictures.length),
      check('every world draws more than a flat sky', flat.length === 0, flat.join(', ')),
      check('the night and the dreamscape have dark skies, no other world', JSON.stringify(dark) === JSON.stringify(darkWorlds), dark.join(', ')),
      check('the browser finds the erase paths the fixtures keep', moved.length === 0, moved.join(', ')),
      check('the canvas builds only the shown world at start', JSON.stringify(canvas.builtAtStart) === '["island"]', canvas.builtAtStart.join(', ')),
      check('a stroke and its undo keep the world\'s scenery as it was', canvas.keptOverUndo),
      check('choosing another world builds its scenery at once', canvas.reefBuilt),
      check('the page raises no errors', errors.length === 0, errors.join('\n')),
    ];
  });
}

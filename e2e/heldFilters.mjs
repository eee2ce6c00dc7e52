// Held parts painted under the canvas's filters (the dark sky's moonlight, a
// mood's grade, both at once) and, to compare, without a filter: they are held
// there, drawing fewer vertices; the render that redraws their textures shows
// the picture the next one does; and it is the picture drawn with nothing held,
// but for the edges a texture resamples. Pictures in test-output/held-filters.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, pngOfDataUrl, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./heldFilters', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/held-filters', import.meta.url));
const pageLimitMs = 60_000;
/** At most this many pixels of the render that redraws the held textures may differ by more than 16 of 255 from the next render: antialiasing along a few edges. */
const differingLimit = 20;
/**
 * At most this many 8 px blocks of the held picture may differ in mean colour
 * from the direct one, and none by more than `worstBlockLimit` of 255: a held
 * texture resamples thin lines and edges (some 60 blocks on the meadow, some
 * 80 under the moonlight, whose pass draws without antialiasing).
 */
const blocksLimit = 150;
const worstBlockLimit = 32;
/** The parts painted are held in at least this many textures. */
const leastHeld = 10;

const worlds = [
  ['the meadow, without a filter', 'meadow', null],
  ['the night sky, under its moonlight', 'night', null],
  ['the meadow under the dusk mood', 'meadow', 'dusk'],
  ['the night sky under the dusk mood', 'night', 'dusk'],
];

export async function heldFilterChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.held, null, { timeout: pageLimitMs });
    const checks = [];
    for (const [on, sky, mood] of worlds) {
      const r = await page.evaluate(([s, m]) => window.held.picture(s, m), [sky, mood]);
      const name = `${sky}${mood ? `-${mood}` : ''}`;
      writeFileSync(join(shots, `${name}-held.png`), pngOfDataUrl(r.shots.redrawn));
      writeFileSync(join(shots, `${name}-direct.png`), pngOfDataUrl(r.shots.direct));
      const { shots: _, ...figures } = r;
      const detail = JSON.stringify(figures);
      checks.push(check(`settled parts on ${on} are held, drawing fewer vertices than drawn directly`, r.held >= leastHeld && r.vertices.held < r.vertices.direct / 2, detail));
      checks.push(
        check(`on ${on} the held parts show the same picture in the render that redraws their textures as in the next`, r.shown > 2000 && r.redrawnOff <= differingLimit, detail),
      );
      checks.push(
        check(
          `on ${on} the held parts show the direct picture but for resampled edges`,
          r.shown > 2000 && r.againstDirect.blocks <= blocksLimit && r.againstDirect.worstBlock <= worstBlockLimit,
          detail,
        ),
      );
    }
    checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
    return checks;
  });
}

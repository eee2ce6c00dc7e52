// Every tree painted on a light and a dark sky into test-output/tree-pictures, and
// each kind's lean in a gale read back against a calm copy of it.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check } from './harness.mjs';

/**
 * How each kind answers gales, against a calm copy of it on the page (`window.pictures.lean`):
 * `answer(kind)` is `leans` (its ink moves downwind), `tilts` (it changes, without leaning) or
 * `still` (it ignores the wind).
 */
// Named so that run.mjs, which runs every export ending in "Checks", does not run it by itself.
export async function checkGales(page, answer) {
  const checks = [];
  for (const kind of await page.evaluate(() => window.pictures.kinds)) {
    const { leanPx, moved } = await page.evaluate((k) => window.pictures.lean(k), kind);
    const how = answer(kind);
    const ok = how === 'leans' ? leanPx >= leastLeanPx : how === 'tilts' ? moved >= leastMoved : moved <= calmNoise;
    const named = { leans: 'leans downwind in a gale', tilts: 'tilts in a gale', still: 'stands unmoved by a gale' }[how];
    checks.push(check(`${kind} ${named}`, ok, `its ink moved ${leanPx.toFixed(2)} px downwind of its calm copy; ${moved} pixels differ`));
  }
  return checks;
}

/** Gales blowing to the right move a leaning kind's ink at least this far downwind, px; two calm copies agree within 0.01 px. */
const leastLeanPx = 0.3;
/** A kind that answers the wind differs from its calm copy in at least this many pixels. */
const leastMoved = 1000;
/** Two calm copies differ in at most a few pixels of antialiasing. */
const calmNoise = 20;

export async function treePictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./treePictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/tree-pictures', import.meta.url)),
    family: 'trees',
    skies: ['blank', 'night'],
    keepsMoving: () => true,
    // Every tree sways on the world's clock.
    worldTimed: new Set(['trees', 'oak', 'pine', 'birch', 'willow', 'palm', 'maple', 'cherry', 'apple', 'cedar', 'baobab', 'acacia', 'redwood', 'banyan']),
    // A cedar's layers turn about their own middles: they tilt in the wind rather than lean.
    more: (page) => checkGales(page, (kind) => (kind === 'cedar' ? 'tilts' : 'leans')),
  });
}

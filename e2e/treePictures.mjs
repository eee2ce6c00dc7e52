// Paints every tree with a scripted pointer stroke through the painting canvas and
// saves it growing and settled, dry and beside a river, in a gale and under reduced
// motion into test-output/tree-pictures, with one contact sheet of the whole family.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, decodePng, withBuiltPage, differingPixels } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./treePictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/tree-pictures', import.meta.url));
const pageLimitMs = 60_000;
const view = { width: 1000, height: 940 };
/** A tree stroke's own picture: the stroke runs 300 px from its left end, the trees rise above it. */
const around = (x, y) => ({ x: x - 50, y: y - 230, width: 400, height: 270 });
const cols = 4;
const cell = { w: 250, h: 232 };

/** A wavy pointer stroke of `length` px to the right; `halfway` runs with the pen down at its middle. */
async function paintStroke(page, x, y, length, steps, halfway) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i += 1) {
    await page.mouse.move(x + (i * length) / steps, y + Math.sin((i * length) / steps / 60) * 8);
    if (i === Math.floor(steps / 2)) await halfway?.();
  }
  await page.mouse.up();
}

async function paint(page, material, x, y, length = 300, steps = 12, halfway = undefined) {
  const before = await page.evaluate(() => window.trees.count());
  await page.evaluate((m) => window.trees.choose(m), material);
  await paintStroke(page, x, y, length, steps, halfway);
  await page.waitForFunction((n) => window.trees.count() > n, before);
}

/** Waits until the last stroke began at least `ms` ago by the page's clock. */
const waitAge = (page, ms) => page.waitForFunction((t) => window.trees.age() >= t, ms, { timeout: pageLimitMs });

/** The pixels of a PNG that are not the paper. */
function inked(png) {
  const { channels, pixels } = decodePng(png);
  let n = 0;
  for (let i = 0; i < pixels.length; i += channels) if (pixels[i] < 230 || pixels[i + 1] < 230 || pixels[i + 2] < 230) n += 1;
  return n;
}

/** Every kind painted on one world, four to a row, each labelled; answers where each stroke began. */
async function paintSheet(page, kinds) {
  const at = [];
  for (const [i, kind] of kinds.entries()) {
    const x = 40 + (i % cols) * cell.w;
    const y = 210 + Math.floor(i / cols) * cell.h;
    await paint(page, kind, x, y, 180, 8);
    await page.evaluate(([k, lx, ly]) => window.trees.label(k, lx, ly), [kind, x - 30, y - 205]);
    at.push({ kind, x, y });
  }
  return at;
}

export async function treePictureChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(
    pageRoot,
    '?interim',
    async (page, errors, url) => {
      const ready = async () => {
        await page.waitForFunction(() => window.trees || window.treesError, null, { timeout: pageLimitMs });
        return page.evaluate(() => window.treesError);
      };
      let failed = await ready();
      if (failed) return [check('the tree picture page runs', false, failed)];
      const checks = [];
      const shoot = async (name, clip) => {
        const shot = await page.screenshot(clip ? { clip } : {});
        if (name) writeFileSync(join(shots, `${name}.png`), shot);
        return shot;
      };
      const fresh = async () => {
        await page.evaluate(() => window.trees.wipe());
        await page.waitForFunction(() => window.trees.count() === 0);
      };
      const only = process.env.TREE_KINDS?.split(',');
      const kinds = (await page.evaluate(() => window.trees.kinds)).filter((k) => !only || only.includes(k));
      // What the interim line draws for the same stroke, on the page without the trees' views.
      const dry = { x: 320, y: 300 };
      const wet = { x: 320, y: 720 };
      await paint(page, 'oak', dry.x, dry.y);
      await waitAge(page, 2000);
      const interim = await shoot('interim-line', around(dry.x, dry.y));
      await page.goto(url.replace('?interim', ''));
      failed = await ready();
      if (failed) return [check('the tree picture page runs', false, failed)];

      // Each kind dry above and beside a river below: growing halfway through the stroke, then settled.
      await paint(page, 'river', wet.x - 80, wet.y + 40, 460, 10);
      for (const kind of kinds) {
        await paint(page, kind, wet.x, wet.y);
        let growingDry;
        await paint(page, kind, dry.x, dry.y, 300, 12, async () => {
          growingDry = await shoot(`${kind}-growing`, around(dry.x, dry.y));
        });
        await waitAge(page, 3500);
        await shoot(`${kind}-settled`);
        const settledDry = await shoot('', around(dry.x, dry.y));
        await shoot(`${kind}-wet`, around(wet.x, wet.y));
        const ink = inked(settledDry);
        const apart = differingPixels(settledDry, interim);
        checks.push(check(`${kind} draws its own creation, not the interim line`, ink > 1500 && apart > 1500, `${ink} inked pixels, ${apart} unlike the interim line`));
        const grew = differingPixels(growingDry, settledDry);
        checks.push(check(`${kind} grows along the stroke`, grew > 500, `${grew} pixels change from halfway to settled`));
        // The two tree strokes go; the river stays for the next kind.
        await page.evaluate(() => (window.trees.undo(), window.trees.undo()));
        await page.waitForFunction(() => window.trees.count() === 1);
      }
      await fresh();

      // A gale across the world, then every kind: the crowns lean with it.
      for (let row = 0; row < Math.ceil(kinds.length / cols); row += 1) await paint(page, 'gale', 10, 190 + row * cell.h, 980, 16);
      await paintSheet(page, kinds);
      await waitAge(page, 3500);
      await shoot('gale-sheet');
      await fresh();

      // Under reduced motion: every tree grown at once, holding still.
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const placed = await paintSheet(page, kinds);
      await waitAge(page, 2500);
      const still = await shoot('reduced-sheet');
      await waitAge(page, 3500);
      const later = await shoot('');
      for (const { kind, x, y } of placed) {
        const a = await shoot(`${kind}-reduced`, { x: x - 35, y: y - 185, width: cell.w, height: cell.h - 20 });
        checks.push(check(`${kind} shows under reduced motion`, inked(a) > 1500, `${inked(a)} inked pixels`));
      }
      const moved = differingPixels(still, later);
      checks.push(check('under reduced motion the trees hold still', moved < 60, `${moved} pixels moved in a second`));
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      await fresh();

      // The contact sheet: every kind on one world, each labelled with its id.
      await paintSheet(page, kinds);
      await waitAge(page, 3500);
      await shoot('contact-sheet');
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    },
    { browser: { viewport: view } },
  );
}

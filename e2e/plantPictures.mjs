// Paints every plant with a scripted pointer stroke through the painting canvas and
// saves it growing and settled, dry and beside a river, in a gale and under reduced
// motion into test-output/plant-pictures, with one contact sheet of the whole family.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, decodePng, withBuiltPage, differingPixels } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./plantPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/plant-pictures', import.meta.url));
const pageLimitMs = 60_000;
const kinds = [
  'vine', 'flowers', 'branch', 'roots', 'seaweed', 'ivy', 'moss', 'grass', 'reeds',
  'bamboo', 'ferns', 'roses', 'lilies', 'sunflowers', 'sprouts', 'bushes', 'brambles', 'cacti',
];
/** Tall enough for the contact sheet's six rows of three. */
const view = { width: 960, height: 1300 };
/** A plant's own picture: the stroke runs 300 px from its left end. */
const around = (x, y) => ({ x: x - 40, y: y - 170, width: 380, height: 250 });

/** A wavy pointer stroke of `length` px to the right; `halfway` runs with the pen down at its middle. */
async function paintStroke(page, x, y, length, steps, halfway) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i += 1) {
    await page.mouse.move(x + (i * length) / steps, y + Math.sin((i * length) / steps / 60) * 12);
    if (i === Math.floor(steps / 2)) await halfway?.();
  }
  await page.mouse.up();
}

async function paint(page, material, x, y, length = 300, steps = 12, halfway = undefined) {
  const before = await page.evaluate(() => window.plants.count());
  await page.evaluate((m) => window.plants.choose(m), material);
  await paintStroke(page, x, y, length, steps, halfway);
  await page.waitForFunction((n) => window.plants.count() > n, before);
}

/** Waits until the last stroke began at least `ms` ago by the page's clock. */
const waitAge = (page, ms) => page.waitForFunction((t) => window.plants.age() >= t, ms, { timeout: pageLimitMs });

/** The pixels of a PNG that are not the paper. */
function inked(png) {
  const { channels, pixels } = decodePng(png);
  let n = 0;
  for (let i = 0; i < pixels.length; i += channels) if (pixels[i] < 230 || pixels[i + 1] < 230 || pixels[i + 2] < 230) n += 1;
  return n;
}

/** Every kind painted on one world, three to a row; answers where each stroke began. */
async function paintSheet(page, label) {
  const at = [];
  for (const [i, kind] of kinds.entries()) {
    const x = 30 + (i % 3) * 315;
    const y = 190 + Math.floor(i / 3) * 210;
    await paint(page, kind, x, y, 250, 10);
    if (label) await page.evaluate(([k, lx, ly]) => window.plants.label(k, lx, ly), [kind, x, y - 175]);
    at.push({ kind, x, y });
  }
  return at;
}

/**
 * Paints each of `perKind` on its own, growing and settled, and with `sheets` the
 * gale, reduced-motion and contact sheets of the whole family.
 */
async function pictureChecks(perKind, sheets) {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(
    pageRoot,
    '?interim',
    async (page, errors, url) => {
      const ready = async () => {
        await page.waitForFunction(() => window.plants || window.plantsError, null, { timeout: pageLimitMs });
        return page.evaluate(() => window.plantsError);
      };
      let failed = await ready();
      if (failed) return [check('the plant picture page runs', false, failed)];
      const checks = [];
      const shoot = async (name, clip) => {
        const shot = await page.screenshot(clip ? { clip } : {});
        if (name) writeFileSync(join(shots, `${name}.png`), shot);
        return shot;
      };
      const fresh = async () => {
        await page.evaluate(() => window.plants.wipe());
        await page.waitForFunction(() => window.plants.count() === 0);
      };
      // What the interim line draws for the same stroke, on the page without the plants' views.
      const dry = { x: 300, y: 200 };
      const wet = { x: 300, y: 470 };
      await paint(page, 'vine', dry.x, dry.y);
      await waitAge(page, 2000);
      const interim = await shoot('interim-line', around(dry.x, dry.y));
      await page.goto(url.replace('?interim', ''));
      failed = await ready();
      if (failed) return [check('the plant picture page runs', false, failed)];

      // Each kind dry above and beside a river below: growing halfway through the stroke, then settled.
      await paint(page, 'river', wet.x - 60, wet.y + 40, 420, 10);
      for (const kind of perKind) {
        await paint(page, kind, wet.x, wet.y);
        let growingDry;
        await paint(page, kind, dry.x, dry.y, 300, 12, async () => {
          growingDry = await shoot(`${kind}-growing`, around(dry.x, dry.y));
        });
        await waitAge(page, 3000);
        await shoot(`${kind}-settled`);
        const settledDry = await shoot('', around(dry.x, dry.y));
        const ink = inked(settledDry);
        const apart = differingPixels(settledDry, interim);
        checks.push(check(`${kind} draws its own creation, not the interim line`, ink > 800 && apart > 800, `${ink} inked pixels, ${apart} unlike the interim line`));
        const grew = differingPixels(growingDry, settledDry);
        checks.push(check(`${kind} grows along the stroke`, grew > 300, `${grew} pixels change from halfway to settled`));
        // The two plants go; the river stays for the next kind.
        await page.evaluate(() => (window.plants.undo(), window.plants.undo()));
        await page.waitForFunction(() => window.plants.count() === 1);
      }
      await fresh();
      if (!sheets) {
        checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
        return checks;
      }

      // A gale across the world, then every kind: the plants that answer the wind lean with it.
      await paint(page, 'gale', 20, 300, 920, 16);
      await paint(page, 'gale', 20, 520, 920, 16);
      await paintSheet(page, true);
      await waitAge(page, 3000);
      await shoot('gale-sheet');
      await fresh();

      // Under reduced motion: the final plants, holding still.
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const placed = await paintSheet(page, true);
      await waitAge(page, 2500);
      const still = await shoot('reduced-sheet');
      await waitAge(page, 3500);
      const later = await shoot('');
      for (const { kind, x, y } of placed) {
        const crop = { x: x - 20, y: y - 150, width: 290, height: 200 };
        const a = await shoot(`${kind}-reduced`, crop);
        checks.push(check(`${kind} shows under reduced motion`, inked(a) > 800, `${inked(a)} inked pixels`));
      }
      const moved = differingPixels(still, later);
      checks.push(check('under reduced motion the plants hold still', moved < 60, `${moved} pixels moved in a second`));
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      await fresh();

      // The contact sheet: every kind on one world, each labelled with its id.
      await paintSheet(page, true);
      await waitAge(page, 3000);
      await shoot('contact-sheet');
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    },
    { browser: { viewport: view } },
  );
}

// Three suites, so that each finishes within the runner's limit on a busy machine.
export const plantPictureChecks = () => pictureChecks(kinds.slice(0, 9), false);
export const tallPlantPictureChecks = () => pictureChecks(kinds.slice(9), false);
export const plantSheetChecks = () => pictureChecks([], true);

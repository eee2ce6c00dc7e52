// Finishes in a real browser: pixels read back from small render textures
// (erasing, partial masks, repainting, a long stroke), a contact sheet of every
// named finish in test-output/finishes/, and the live GL textures over zooming.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./finishPictures', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/finishes', import.meta.url));
const pageLimitMs = 60_000;
/** Channel difference still counted as the same pixel, of 255. */
const noise = 3;

const at = (s, x, y) => s.pixels.slice((y * s.width + x) * 4, (y * s.width + x) * 4 + 4);

/** The largest channel difference between two samples over columns x0 to x1 (fractions of the width). */
function largestDifference(a, b, x0 = 0, x1 = 1) {
  let most = 0;
  for (let y = 0; y < a.height; y += 1) {
    for (let x = Math.floor(x0 * a.width); x < Math.min(a.width, Math.ceil(x1 * a.width)); x += 1) {
      const p = at(a, x, y);
      const q = at(b, x, y);
      for (let c = 0; c < 4; c += 1) most = Math.max(most, Math.abs(p[c] - q[c]));
    }
  }
  return most;
}

/** Differences inside the painted left part and in the unpainted right, away from the soft edge between. */
const interior = (a, b) => Math.max(largestDifference(a, b, 0, 0.3), largestDifference(a, b, 0.6, 1));

/** The mean of each channel over columns x0 to x1. */
function mean(s, x0 = 0, x1 = 1) {
  const sum = [0, 0, 0, 0];
  let n = 0;
  for (let y = 0; y < s.height; y += 1) {
    for (let x = Math.floor(x0 * s.width); x < Math.min(s.width, Math.ceil(x1 * s.width)); x += 1) {
      at(s, x, y).forEach((v, c) => (sum[c] += v));
      n += 1;
    }
  }
  return sum.map((v) => Math.round(v / n));
}

export async function finishPictureChecks() {
  mkdirSync(shots, { recursive: true });
  // Console errors count as the page's problems too, from its first line.
  const prepare = (page, problems) =>
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.text().includes('404')) problems.push(m.text());
      if (process.env.FINISH_VERBOSE) console.error(m.text());
    });
  return withBuiltPage(pageRoot, '', async (page, problems) => {
    await page.waitForFunction(() => window.finishSample || window.finishError, null, { timeout: pageLimitMs });
    const error = await page.evaluate(() => window.finishError);
    if (error) return [check('the finish page runs', false, error)];
    const sample = (name) => page.evaluate((n) => window.finishSample(n), name);
    const checks = [];

    const plain = await sample('plain');
    const eraseWhole = await sample('eraseWhole');
    checks.push(check('a whole erase leaves alpha 0 everywhere', mean(eraseWhole)[3] === 0 && largestDifference(eraseWhole, { ...eraseWhole, pixels: eraseWhole.pixels.map(() => 0) }) === 0, `mean ${mean(eraseWhole)}`));
    const eraseLeft = await sample('eraseLeft');
    checks.push(
      check(
        'an erase over the left part clears it and keeps the rest',
        mean(eraseLeft, 0, 0.3)[3] === 0 && largestDifference(eraseLeft, plain, 0.6, 1) <= noise && mean(plain, 0, 0.3)[3] === 255,
        `left ${mean(eraseLeft, 0, 0.3)}, right differs by ${largestDifference(eraseLeft, plain, 0.6, 1)}`,
      ),
    );

    const goldLeft = await sample('goldLeft');
    const [r, g, b] = mean(goldLeft, 0, 0.3);
    checks.push(
      check(
        'gold painted over the left part recolours only that part',
        largestDifference(goldLeft, plain, 0, 0.3) > 40 && r > b + 60 && g > b && largestDifference(goldLeft, plain, 0.6, 1) <= noise,
        `left ${mean(goldLeft, 0, 0.3)} against plain ${mean(plain, 0, 0.3)}, right differs by ${largestDifference(goldLeft, plain, 0.6, 1)}`,
      ),
    );
    const silverLeft = await sample('silverLeft');
    const both = await sample('goldThenSilverLeft');
    checks.push(
      check(
        'silver over gold replaces the gold rather than stacking on it',
        interior(both, silverLeft) <= noise && largestDifference(silverLeft, goldLeft, 0, 0.3) > 40,
        `differs from silver alone by ${interior(both, silverLeft)}`,
      ),
    );
    const greenLeft = await sample('greenLeft');
    const redGreen = await sample('redThenGreenLeft');
    const [gr, gg, gb] = mean(greenLeft, 0, 0.3);
    checks.push(
      check(
        'green painted over red shows green alone',
        interior(redGreen, greenLeft) <= noise && gg > gr + 60 && gg > gb + 60,
        `green ${mean(greenLeft, 0, 0.3)}, differs from green alone by ${interior(redGreen, greenLeft)}`,
      ),
    );

    const longPlain = await sample('longPlain');
    const longGold = await sample('longGold');
    const spans = [0, 0.25, 0.5, 0.75, 0.97].map((x) => largestDifference(longGold, longPlain, x, x + 0.02));
    checks.push(check('gold along a 1200 px stroke covers all of it', spans.every((d) => d > 40), `differences along it ${spans}`));

    const tiles = await page.evaluate(() => window.finishSheet());
    writeFileSync(join(shots, 'contact-sheet.png'), await page.screenshot({ clip: { x: 0, y: 0, width: 1200, height: 1320 } }));
    // the two halves at full size, for a close look
    for (const half of [0, 1]) {
      writeFileSync(join(shots, `contact-sheet-${half + 1}.png`), await page.screenshot({ clip: { x: 0, y: half * 660, width: 1200, height: 660 } }));
    }
    checks.push(check('the contact sheet shows every named finish', tiles === 100, `${tiles} tiles`));

    const times = await page.evaluate(() => window.finishTimes());
    const wrong = times.filter((t) => t.animates !== t.changed > 0);
    checks.push(
      check(
        'a finish changes with time exactly when it says it does, so still ones can rest',
        wrong.length === 0 && times.some((t) => t.animates) && times.some((t) => !t.animates),
        JSON.stringify(wrong.slice(0, 6)),
      ),
    );
    const zoom = await page.evaluate(() => window.finishZoom(50));
    checks.push(check('zooming in and out 50 times leaves the live textures where they started', zoom.after === zoom.before, `${zoom.before} before, ${zoom.after} after`));
    const budget = await page.evaluate(() => window.finishBudget());
    const first = budget.alphas[0];
    const last = budget.alphas[budget.alphas.length - 1];
    checks.push(
      check(
        'an erase too big for one frame is stamped over later frames until it completes',
        budget.pendingFirst && budget.frames > 2 && budget.frames < 500 && first > 20 && last < 1,
        `${budget.frames} frames, mean alpha ${first.toFixed(1)} after the first and ${last.toFixed(2)} after the last`,
      ),
    );
    checks.push(check('the page reports no errors', problems.length === 0, problems.slice(0, 3).join('\n')));
    return checks;
  }, { browser: { viewport: { width: 1200, height: 1320 } }, prepare });
}

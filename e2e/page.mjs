// The built page in chromium: it mounts, draws its first WebGL frame, and a
// painted stroke reaches the canvas's pixels.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { check, colourVariety, decodePng, serveDir, withBrowser } from './harness.mjs';

const dist = fileURLToPath(new URL('../dist', import.meta.url));
const output = fileURLToPath(new URL('../test-output', import.meta.url));

export async function pageChecks() {
  if (!existsSync(`${dist}/index.html`)) return [check('the page is built', false, 'dist/index.html is missing')];
  const { server, url } = await serveDir(dist);
  try {
    return await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      const checks = [];
      await page.goto(url);
      const drawn = await page
        .waitForFunction(() => document.documentElement.dataset.firstFrame === 'drawn', null, { timeout: 30000 })
        .then(() => true, () => false);
      checks.push(check('the page mounts and draws its first frame', drawn, 'no first frame within 30 s'));
      if (!drawn) return checks;

      const canvas = await page.evaluate(() => {
        // the drawing surface; the window's sky may be a canvas of its own under it
        const c = [...document.querySelectorAll('#root canvas')].find((e) => e.getContext('webgl2') ?? e.getContext('webgl'));
        if (!c) return null;
        const r = c.getBoundingClientRect();
        const area = document.querySelector('.app-painting').getBoundingClientRect();
        const bar = document.querySelector('[role="menubar"]').getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height, webgl: true, fills: r.top === bar.bottom && r.bottom === area.bottom && area.bottom === 800 };
      });
      checks.push(check('the canvas fills the window under the menu bar with WebGL', canvas && canvas.webgl && canvas.width === 1280 && canvas.fills, JSON.stringify(canvas)));
      if (!canvas) return checks;

      // Paint across the middle, away from any toolbar.
      // River from the palette's Waters.
      await page.locator('.palette-category[data-category="water"]').click();
      await page.locator('.palette-choice[data-choice="river"]').click();
      await page.mouse.move(320, 420);
      await page.mouse.down();
      for (let i = 1; i <= 30; i += 1) await page.mouse.move(320 + i * 20, 420 + Math.sin(i / 3) * 60);
      await page.mouse.up();
      await page.waitForFunction(() => document.querySelector('[data-testid="status"]')?.textContent?.includes('1 brush stroke'), null, { timeout: 30000 });
      const clip = { x: canvas.x, y: canvas.y + 120, width: canvas.width, height: canvas.height - 240 };
      // The river grows in over its first second: look until it shows, within a generous deadline.
      const end = Date.now() + 30000;
      let shot = await page.screenshot({ clip });
      let variety = colourVariety(decodePng(shot));
      while (variety <= 0.005 && Date.now() < end) {
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        shot = await page.screenshot({ clip });
        variety = colourVariety(decodePng(shot));
      }
      mkdirSync(output, { recursive: true });
      writeFileSync(`${output}/e2e-page.png`, shot);
      checks.push(check('the canvas draws: its pixels are not all one colour', variety > 0.005, `variety ${variety}`));
      checks.push(check('the page raises no errors', errors.length === 0, errors.join('\n')));
      return checks;
    });
  } finally {
    server.close();
  }
}

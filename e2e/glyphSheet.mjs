// Renders every palette glyph into contact sheets (test-output/glyph-sheet-N.png) and checks
// that each one draws something. Run alone or from run.mjs.
import { mkdirSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createServer } from 'vite';
import { withBrowser } from './harness.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));

export async function glyphSheetChecks() {
  const server = await createServer({ root, configFile: false, logLevel: 'warn', server: { port: 0, host: '127.0.0.1' } });
  await server.listen();
  const { port } = server.httpServer.address();
  const checks = [];
  try {
    await withBrowser(async (browser) => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    mkdirSync(`${root}/test-output`, { recursive: true });
    let pages = 1;
    let count = 0;
    const blank = [];
    for (let n = 0; n < pages; n += 1) {
      await page.goto(`http://127.0.0.1:${port}/e2e/glyphSheet.html?page=${n}`);
      await page.waitForSelector('body[data-count]');
      ({ pages, count } = await page.evaluate(() => ({ pages: Number(document.body.dataset.pages), count: Number(document.body.dataset.count) })));
      blank.push(...(await page.evaluate(() =>
        [...document.querySelectorAll('figure')]
          .filter((figure) => {
            const box = figure.querySelector('svg').getBBox();
            return box.width < 2 || box.height < 2;
          })
          .map((figure) => figure.textContent),
      )));
      await page.screenshot({ path: `${root}/test-output/glyph-sheet-${n + 1}.png`, fullPage: true });
    }
    checks.push({ name: 'the sheet shows all 437 glyphs', ok: count === 437, detail: `${count} glyphs` });
    checks.push({ name: 'every glyph draws something', ok: blank.length === 0, detail: blank.join(', ') });
    checks.push({ name: 'the glyph sheet raises no errors', ok: errors.length === 0, detail: errors.join('\n') });
    }, { viewport: { width: 1000, height: 700 } });
  } finally {
    await server.close();
  }
  return checks;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  for (const c of await glyphSheetChecks()) console.log(`${c.ok ? 'ok  ' : 'FAIL'} glyphs: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
}

// Renders every palette glyph into contact sheets: test-output/glyph-sheet-N.png.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { createServer } from 'vite';
import { launchBrowser } from './browser.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const server = await createServer({ root, configFile: false, logLevel: 'warn', server: { port: 0, host: '127.0.0.1' } });
await server.listen();
const { port } = server.httpServer.address();
const browser = await launchBrowser({ viewport: { width: 1000, height: 700 } });
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  mkdirSync(`${root}/test-output`, { recursive: true });
  let pages = 1;
  let count = 0;
  for (let n = 0; n < pages; n += 1) {
    await page.goto(`http://127.0.0.1:${port}/e2e/glyphSheet.html?page=${n}`);
    await page.waitForSelector('body[data-count]');
    ({ pages, count } = await page.evaluate(() => ({ pages: Number(document.body.dataset.pages), count: Number(document.body.dataset.count) })));
    await page.screenshot({ path: `${root}/test-output/glyph-sheet-${n + 1}.png`, fullPage: true });
  }
  console.log(`glyph sheet: ${count} glyphs on ${pages} pages`);
} finally {
  await browser.close();
  await server.close();
}

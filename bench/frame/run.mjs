// Paints scripted worlds of 0, 50, 200 and 800 water strokes in chromium and
// prints the median and 95th percentile of the canvas's per-frame script
// time, growing and settled, with each figure's ratio to the empty world.
// Run: node bench/frame/run.mjs (BENCH_QUERY="?draw" also renders each frame; BENCH_QUERY="?kind=lake" paints one kind)
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const types = { '.html': 'text/html', '.js': 'text/javascript' };

function serve(root) {
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep)) return void response.writeHead(403).end();
    let body;
    try {
      body = readFileSync(file);
    } catch {
      return void response.writeHead(404).end();
    }
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const out = mkdtempSync(join(tmpdir(), 'vorn-bench-frame-'));
const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
let server;
let browser;
try {
  await build({ configFile: false, logLevel: 'warn', root: join(here, 'page'), base: './', build: { outDir: out, emptyOutDir: true } });
  server = await serve(out);
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const page = await browser.newPage();
  page.on('crash', () => console.error('the page crashed'));
  page.on('pageerror', (e) => console.error('page error', String(e)));
  if (process.env.BENCH_VERBOSE) page.on('console', (m) => console.error('console', m.text()));
  await page.goto(`http://127.0.0.1:${server.address().port}/${process.env.BENCH_QUERY ?? ''}`);
  await page.waitForFunction(() => window.figures || window.benchError, null, { timeout: 600000, polling: 500 });
  const error = await page.evaluate(() => window.benchError);
  if (error) throw new Error(error);
  const figures = await page.evaluate(() => window.figures);
  const empty = Object.fromEntries(figures.filter((f) => f.strokes === 0).map((f) => [f.state, f]));
  console.log('canvas frame step, script time per frame (ms), 1280 by 720 world, 89 frames each');
  console.log('(the page clock steps by 0.1 ms, so the ratios use the mean, which is finer)');
  console.log('strokes  state     median     p95    mean   mean/empty');
  for (const f of figures) {
    const base = empty[f.state];
    const ratio = base.mean > 0 ? (f.mean / base.mean).toFixed(0) : '-';
    console.log(
      `${String(f.strokes).padStart(7)}  ${f.state.padEnd(8)} ${f.median.toFixed(3).padStart(7)} ${f.p95.toFixed(3).padStart(7)} ${f.mean.toFixed(3).padStart(7)}  ${ratio.padStart(10)}`,
    );
  }
} finally {
  await browser?.close();
  server?.close();
  rmSync(out, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
}

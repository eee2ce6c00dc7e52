// Paints scripted worlds of 0, 50, 200 and 800 water strokes in chromium and
// prints per frame the script time of the frame step and the CPU time of the
// render, growing and settled, with draw calls and off-screen passes, then
// one stroke growing alone and over 200 settled ones.
// Run: node bench/frame/run.mjs (BENCH_QUERY="?kind=lake" paints one kind, "?counts=0,200" other worlds, "?frames=20")
// BENCH_QUERY="?scenes" instead measures the scene view's update with each of the busiest behaviours against the empty sky.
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
  if (figures[0]?.scene !== undefined) {
    const sky = figures[0];
    console.log('scene view update, script time per frame (ms), 1280 by 720 world, 24 strokes, 90 frames each');
    console.log('scene               median     p95    mean   mean - empty');
    for (const f of figures) {
      console.log(`${f.scene.padEnd(18)} ${f.median.toFixed(3).padStart(7)} ${f.p95.toFixed(3).padStart(7)} ${f.mean.toFixed(3).padStart(7)}  ${(f.mean - sky.mean).toFixed(3).padStart(12)}`);
    }
    process.exit(0);
  }
  console.log('canvas frame, 1280 by 720 world, mixed water strokes (means over the frames unless named)');
  console.log('frame: script time of the frame step; render: CPU time of the renderer (triangles, batches, GL calls); ms');
  console.log('strokes  state          frame   render   median    p95  draws  offscreen');
  for (const f of figures) {
    console.log(
      `${String(f.strokes).padStart(7)}  ${f.state.padEnd(12)} ${f.frame.toFixed(3).padStart(7)} ${f.render.toFixed(3).padStart(8)} ${f.median.toFixed(2).padStart(8)} ${f.p95.toFixed(2).padStart(6)} ${f.drawCalls.toFixed(0).padStart(6)} ${f.offscreen.toFixed(0).padStart(10)}`,
    );
  }
  const one = figures.find((f) => f.state === 'one growing');
  const over = figures.find((f) => f.state === 'painting');
  if (one && over) console.log(`one stroke growing over 200 settled: ${((over.frame + over.render) / (one.frame + one.render)).toFixed(1)}x the frame of the stroke alone`);
} finally {
  await browser?.close();
  server?.close();
  rmSync(out, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
}

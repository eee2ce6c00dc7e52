// Start-up benchmark: for vorn, a bare WebKitGTK window and chromium in app
// mode, run in turn on one virtual display, the median time from process start
// to the first picture on screen (seen in the display's pixels), the old
// first-frame signal beside it, and the peak proportional memory (PSS) of the
// whole process tree. For the two that load the page over loopback it also
// breaks the time down: process start to the page's start, the page's phases
// (its own performance marks), how long its thread was busy before and after
// the first render, its shader and texture calls and its slowest GL calls.
// "bare window, GL clear" is the web view's floor: the bare window on a page
// that only clears a WebGL canvas. VORN_BENCH_BEFORE=path/to/another/vorn
// joins that build as "vorn before", interleaved with the rest, for a
// before-and-after on the same minute; VORN_BENCH_PAGE_BEFORE=path/to/dist
// joins the bare window on that build of the page as "bare, page before",
// with its own breakdown. Both web views paint their layers on the CPU where
// the machine has no GPU; WEBKIT_SKIA_ENABLE_CPU_RENDERING=0 keeps them on GL.
// Usage: node bench/startup/run.mjs [runs]   (needs a built dist/ and build/)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { treePss } from '../lib/processTree.mjs';
import { servePage } from '../lib/servePage.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const build = process.env.BUILD ?? 'build';
const runs = Number(process.argv[2] ?? 5);
const pictureLimitMs = 60_000;
const settleMs = 1500; // keep sampling memory after the first picture: start-up allocations land late
const sampleMs = 100;
// Where only the canvas draws: the upper left sky of a 1280 by 800 window at the display's corner,
// away from the sun's warm glow.
const watched = ['40', '40', '400', '160'];

if (!process.env.DISPLAY && !process.env.VORN_BENCH_UNDER_X) {
  // Re-run under a private X server and session bus.
  const r = spawnSync(
    'xvfb-run',
    ['-a', '-s', '-screen 0 1600x1000x24 -nolisten tcp', 'dbus-run-session', '--', process.execPath, ...process.argv.slice(1)],
    { stdio: 'inherit', env: { ...process.env, VORN_BENCH_UNDER_X: '1', LIBGL_ALWAYS_SOFTWARE: '1', NO_AT_BRIDGE: '1' } },
  );
  process.exit(r.status ?? 1);
}

const dist = join(root, 'dist');
const vorn = join(root, build, 'vorn');
const bare = join(root, build, 'bench/startup/bare_webview');
const watcher = join(root, build, 'bench/startup/first_picture');
for (const need of [join(dist, 'index.html'), vorn, bare, watcher]) {
  if (!existsSync(need)) {
    console.error(`bench/startup: missing ${need} (run make test or make run first)`);
    process.exit(1);
  }
}

// The page over loopback for the bare view and chromium, with the timeline script in its head.
const timeline = `<script>${readFileSync(join(root, 'bench/startup/pageTimeline.js'), 'utf8')}</script>`;
let onTimeline = () => {};
const servedPage = (folder) =>
  servePage(folder, { '/__timeline': (text) => onTimeline(JSON.parse(text)) }, (file, body) =>
    file.endsWith('index.html') ? Buffer.from(body.toString().replace('<head>', `<head>${timeline}`)) : body,
  );
const server = await servedPage(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const pageBefore = process.env.VORN_BENCH_PAGE_BEFORE;
if (pageBefore && !existsSync(join(pageBefore, 'index.html'))) {
  console.error(`bench/startup: missing ${join(pageBefore, 'index.html')} (VORN_BENCH_PAGE_BEFORE names a built page folder)`);
  process.exit(1);
}
const beforeServer = pageBefore ? await servedPage(pageBefore) : undefined;
const beforeUrl = beforeServer ? `http://127.0.0.1:${beforeServer.address().port}/` : undefined;
// The web view's floor: the bare window on a page that only clears a WebGL canvas to a sky blue.
const floorServer = await servePage(join(root, 'bench/startup'));
const floorUrl = `http://127.0.0.1:${floorServer.address().port}/floor.html`;

async function once(kind) {
  const home = mkdtempSync(join(tmpdir(), `vorn-bench-${kind}-`));
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
  };
  const commands = {
    vorn: [vorn, []],
    before: [process.env.VORN_BENCH_BEFORE, []],
    bare: [bare, [url]],
    bareBefore: [bare, [beforeUrl]],
    floor: [bare, [floorUrl]],
    chromium: [
      '/usr/bin/chromium',
      [
        `--app=${url}`,
        `--user-data-dir=${join(home, 'chromium')}`,
        '--window-position=0,0',
        '--window-size=1280,800',
        '--no-sandbox',
        '--disable-gpu',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--no-first-run',
        '--no-default-browser-check',
        '--password-store=basic',
      ],
    ],
  };
  const [file, args] = commands[kind];
  // The display is blank between runs: the watcher starts first and sees the new window's picture.
  const watch = spawn(watcher, [...watched, String(pictureLimitMs)], { stdio: ['ignore', 'pipe', 'inherit'] });
  let seen = '';
  watch.stdout.on('data', (d) => (seen += d));
  const pictured = new Promise((resolve) => watch.once('exit', () => resolve(seen.trim() ? seen.trim().split(' ') : [])));
  const startedAt = Date.now();
  const child = spawn(file, args, { env, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
  let frameAt = null;
  let page;
  const signalled = new Promise((resolve) => {
    if (kind === 'floor') return resolve(); // no canvas of ours, no signal
    if (kind === 'vorn' || kind === 'before') {
      child.stderr.on('data', (d) => {
        if (!String(d).includes('first frame drawn') || frameAt !== null) return;
        frameAt = Date.now() - startedAt;
        resolve();
      });
    }
    onTimeline = (t) => {
      page = t;
      frameAt = t.origin + t.t.canvasStarted - startedAt;
      resolve();
    };
  });
  child.stdout.resume();
  child.stderr.resume();
  if (process.env.VORN_BENCH_VERBOSE) child.stderr.on('data', (d) => process.stderr.write(d));
  let peak = 0;
  const sampler = setInterval(() => {
    peak = Math.max(peak, treePss(child.pid));
  }, sampleMs);
  const [at, colour] = await pictured;
  const pictureAt = at ? Number(at) : null;
  if (pictureAt !== null) {
    await Promise.race([signalled, new Promise((r) => setTimeout(r, pictureLimitMs))]);
    await new Promise((r) => setTimeout(r, settleMs));
  }
  clearInterval(sampler);
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // already gone
  }
  await new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.once('exit', r)));
  onTimeline = () => {};
  rmSync(home, { recursive: true, force: true });
  if (process.env.VORN_BENCH_VERBOSE) console.error(`${kind}: picture ${colour ?? 'none'} at ${pictureAt === null ? '-' : pictureAt - startedAt} ms`);
  return { pictureMs: pictureAt === null ? null : pictureAt - startedAt, frameMs: frameAt, peakBytes: peak, page, startedAt, pictureAt };
}

const median = (xs) => {
  const s = xs.filter((x) => x !== null && x !== undefined && !Number.isNaN(x)).sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

const kinds = (process.env.VORN_BENCH_ONLY ?? 'vorn,bare,chromium,floor').split(',');
if (process.env.VORN_BENCH_BEFORE) kinds.splice(1, 0, 'before');
if (pageBefore) kinds.splice(kinds.indexOf('bare') + 1, 0, 'bareBefore');
const samples = Object.fromEntries(kinds.map((k) => [k, []]));
for (let i = 0; i < runs; i += 1) for (const kind of kinds) samples[kind].push(await once(kind));
server.close();
beforeServer?.close();
floorServer.close();

const label = { vorn: 'vorn', bare: 'bare WebKitGTK window', chromium: 'chromium --app', floor: 'bare window, GL clear', before: 'vorn before', bareBefore: 'bare, page before' };
const results = {};
console.log(`start-up, median of ${runs} interleaved runs: first picture on screen, the canvas's first-frame signal, peak PSS of the process tree`);
for (const kind of kinds) {
  const ok = samples[kind].filter((s) => s.pictureMs !== null);
  const r = { pictureMs: median(ok.map((s) => s.pictureMs)), frameMs: median(ok.map((s) => s.frameMs)), pssMiB: median(ok.map((s) => s.peakBytes)) / 1048576 };
  results[kind] = r;
  const failed = ok.length < samples[kind].length ? `  (${samples[kind].length - ok.length} runs showed no picture)` : '';
  console.log(
    `  ${label[kind].padEnd(22)} picture ${r.pictureMs.toFixed(0).padStart(6)} ms   signal ${r.frameMs.toFixed(0).padStart(6)} ms   ${r.pssMiB.toFixed(1).padStart(7)} MiB${failed}`,
  );
}
const v = results.vorn;
for (const kind of ['before', 'bare', 'chromium', 'floor']) {
  const r = results[kind];
  if (!v || !r) continue;
  console.log(`  vorn / ${label[kind].padEnd(22)} picture x${(v.pictureMs / r.pictureMs).toFixed(2)}  memory x${(v.pssMiB / r.pssMiB).toFixed(2)}`);
}
if (results.bare && results.bareBefore) {
  const [b, r] = [results.bare, results.bareBefore];
  console.log(`  bare / ${label.bareBefore.padEnd(22)} picture x${(b.pictureMs / r.pictureMs).toFixed(2)}  memory x${(b.pssMiB / r.pssMiB).toFixed(2)}`);
}

// Where the time goes, from the pages' own timelines (ms from process start).
for (const kind of kinds.filter((k) => k === 'bare' || k === 'bareBefore' || k === 'chromium')) {
  const pages = samples[kind].filter((s) => s.page && s.pictureAt !== null);
  if (pages.length === 0) continue;
  const at = (f) => median(pages.map(f));
  const since = (s, ms) => s.page.origin + ms - s.startedAt;
  const main = (s) => s.page.resources.filter((r) => /\/assets\/index-.*\.js$/.test(r.name)).map((r) => r.end)[0];
  console.log(`  ${label[kind]}, median ms from process start:`);
  const mark = (s, name) => s.page.marks.find((m) => m[0] === `vorn:${name}`)?.[1] ?? NaN;
  const rows = [
    ['the page starts (process, web process and navigation)', at((s) => since(s, 0))],
    ['the page answered', at((s) => since(s, s.page.nav?.responseEnd ?? NaN))],
    ['the main script loaded', at((s) => since(s, main(s) ?? NaN))],
    ['the bundle ran (its modules evaluated)', at((s) => since(s, mark(s, 'modules-ran')))],
    ['scripts ran (DOMContentLoaded)', at((s) => since(s, s.page.t.domContentLoaded ?? NaN))],
    ['fonts ready', at((s) => since(s, s.page.t.fontsReady ?? NaN))],
    ['the page loaded (its load event)', at((s) => since(s, s.page.nav?.loadEventEnd || NaN))],
    ['the interface committed (React)', at((s) => since(s, mark(s, 'interface-committed')))],
    ['the renderer started (WebGL context, PixiJS)', at((s) => since(s, mark(s, 'renderer-started')))],
    ['the first render issued (its script and GL calls)', at((s) => since(s, mark(s, 'first-render')))],
    ["the canvas's first-frame signal", at((s) => since(s, s.page.t.canvasStarted))],
    ['two frames later', at((s) => since(s, s.page.t.twoFrames))],
    ['the picture on screen', at((s) => s.pictureAt - s.startedAt)],
  ];
  for (const [what, ms] of rows) console.log(`    ${what.padEnd(55)} ${ms.toFixed(0).padStart(6)}`);
  // Whether the wait after the first render is the page's own script or the web view's drawing.
  const busyBetween = (s, from, to) =>
    s.page.busy.reduce((sum, [start, ms]) => sum + Math.max(0, Math.min(start + ms, to) - Math.max(start, from)), 0);
  const firstRender = (s) => mark(s, 'first-render');
  const pictureInPage = (s) => s.pictureAt - s.page.origin;
  console.log(
    `    the page's thread busy (stretches over 150 ms) up to the first render: ${at((s) => busyBetween(s, 0, firstRender(s))).toFixed(0)} ms;` +
      ` from it to the picture: ${at((s) => busyBetween(s, firstRender(s), pictureInPage(s))).toFixed(0)} ms of ${at((s) => pictureInPage(s) - firstRender(s)).toFixed(0)} ms`,
  );
  console.log(
    `    WebGL contexts made: ${at((s) => s.page.gl.contexts)}, ${at((s) => s.page.gl.contextMs).toFixed(0)} ms;` +
      ` shader compile and link calls: ${at((s) => s.page.gl.shaders).toFixed(0)} ms over ${at((s) => s.page.gl.shaderCalls)} calls;` +
      ` texture uploads: ${at((s) => s.page.gl.textures).toFixed(0)} ms over ${at((s) => s.page.gl.textureCalls)} calls`,
  );
  const names = Object.keys(pages[0].page.gl.byName ?? {});
  const slowest = names.map((n) => [n, at((s) => s.page.gl.byName?.[n] ?? 0)]).sort((a, b) => b[1] - a[1]).slice(0, 5);
  console.log(`    the slowest GL calls, all calls summed: ${slowest.map(([n, ms]) => `${n} ${ms.toFixed(0)} ms`).join(', ')}`);
  console.log(
    `    animation-frame script up to two frames past the signal: ${at((s) => s.page.frames.script).toFixed(0)} ms` +
      ` over ${at((s) => s.page.frames.count)} frames, the longest ${at((s) => s.page.frames.longest).toFixed(0)} ms`,
  );
}

// Runs the frame bench page's cases in headless chromium and in the real
// window's engine (a bare WebKitGTK window on a private X display) and prints
// each case's table; a case that marks windows (start and end) gets the CPU of
// the engine's whole process tree over each, in its table's "cores" column.
// Run: node bench/frame/run.mjs [case ...]   (cases: canvas mixed kinds ticker idle scenes finishes moods worlds shaders metals minerals lights animals plants trees grounds fireWind brushStrokes letters; default canvas ticker idle)
// BENCH_ENGINES=chromium or =webkit runs one engine; BENCH_QUERY="counts=0,200&kinds=lake&frames=20&budget=2000&draw"
// adds to every case's query. The WebKitGTK window is build/bench/startup/bare_webview (BUILD= for another folder).
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';
import { findProcess, tree, treeCpuSeconds } from '../lib/processTree.mjs';
import { servePage } from '../lib/servePage.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const root = fileURLToPath(new URL('../..', import.meta.url));
const cases = process.argv.slice(2).length ? process.argv.slice(2) : ['canvas', 'ticker', 'idle'];
const engines = (process.env.BENCH_ENGINES ?? 'chromium,webkit').split(',');
const extra = process.env.BENCH_QUERY?.replace(/^\?/, '') ?? '';
const caseLimitMs = 600_000;
const bare = join(root, process.env.BUILD ?? 'build', 'bench/startup/bare_webview');

if (engines.includes('webkit') && !process.env.VORN_BENCH_UNDER_X) {
  // Re-run under a private X server and session bus, as the real window runs.
  const r = spawnSync(
    'xvfb-run',
    ['-a', '-s', '-screen 0 1600x1000x24 -nolisten tcp', 'dbus-run-session', '--', process.execPath, ...process.argv.slice(1)],
    { stdio: 'inherit', env: { ...process.env, VORN_BENCH_UNDER_X: '1', LIBGL_ALWAYS_SOFTWARE: '1', NO_AT_BRIDGE: '1' } },
  );
  process.exit(r.status ?? 1);
}
if (engines.includes('webkit') && !existsSync(bare)) {
  console.error(`bench/frame: missing ${bare} (cmake --build build --target bare_webview)`);
  process.exit(1);
}

function printTable(engine, { title, notes = [], columns, rows, digits = [], summary = [] }) {
  const cell = (v, i) => (typeof v === 'number' ? v.toFixed(digits[i] ?? 2) : String(v));
  const text = rows.map((r) => r.map(cell));
  const widths = columns.map((c, i) => Math.max(c.length, ...text.map((r) => r[i].length)));
  console.log(`\n[${engine}] ${title}`);
  for (const n of notes) console.log(`  ${n}`);
  // names to the left, figures to the right
  const left = columns.map((_, i) => typeof rows[0]?.[i] === 'string');
  const line = (cells) => cells.map((v, i) => (left[i] ? v.padEnd(widths[i]) : v.padStart(widths[i]))).join('  ');
  console.log(line(columns));
  for (const r of text) console.log(line(r));
  for (const s of summary) console.log(s);
}

const out = mkdtempSync(join(tmpdir(), 'vorn-bench-frame-'));
let waiting;
let mark;
const server = await servePage(out, {
  '/__figures': (text) => waiting?.(JSON.parse(text)),
  '/__mark': (text) => mark?.(text),
});
const base = `http://127.0.0.1:${server.address().port}/`;

/** Loads one case in an engine and answers its report with the CPU of the process tree over each marked window. */
async function runCase(open, name, rootPid) {
  const windows = [];
  let started;
  mark = (what) => {
    const pid = rootPid();
    const now = { at: performance.now(), cpu: pid ? treeCpuSeconds(pid) : NaN, pid };
    if (what !== 'end') started = now;
    else if (started) windows.push({ cores: (now.cpu - started.cpu) / ((now.at - started.at) / 1000), processes: tree(pid).length });
  };
  const reported = new Promise((resolve, reject) => {
    waiting = resolve;
    setTimeout(() => reject(new Error(`${name} reported nothing within ${caseLimitMs / 1000} s`)), caseLimitMs).unref();
  });
  const close = await open(`${base}?case=${name}${extra ? `&${extra}` : ''}`);
  try {
    const body = await reported;
    const column = body.table?.columns.indexOf('cores') ?? -1;
    if (column >= 0) body.table.rows.forEach((row, i) => (row[column] = windows[i]?.cores ?? NaN));
    return { ...body, processes: windows[0]?.processes };
  } finally {
    await close();
  }
}

async function inChromium(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const rootPid = () => findProcess(`--user-data-dir=${profile}`, ['--type=']);
  return {
    rootPid,
    open: async (url) => {
      const page = await context.newPage();
      page.on('crash', () => console.error('the page crashed'));
      page.on('pageerror', (e) => console.error('page error', String(e)));
      if (process.env.BENCH_VERBOSE) page.on('console', (m) => console.error('console', m.text()));
      await page.goto(url);
      return () => page.close();
    },
    close: () => context.close(),
  };
}

function inWebKit() {
  let child;
  return {
    rootPid: () => child?.pid,
    open: async (url) => {
      child = spawn(bare, [url], { detached: true, stdio: ['ignore', 'ignore', process.env.BENCH_VERBOSE ? 'inherit' : 'ignore'] });
      const gone = new Promise((resolve) => child.once('exit', resolve));
      return async () => {
        try {
          process.kill(-child.pid, 'SIGTERM');
        } catch {
          // already gone
        }
        await gone;
      };
    },
    close: async () => {},
  };
}

const labels = { chromium: 'chromium, headless', webkit: 'WebKitGTK window' };
let failed = 0;
try {
  await build({ configFile: false, logLevel: 'warn', root: join(here, 'page'), base: './', build: { outDir: out, emptyOutDir: true } });
  for (const engine of engines) {
    const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
    const browser = engine === 'chromium' ? await inChromium(profile) : inWebKit();
    try {
      for (const name of cases) {
        const started = performance.now();
        try {
          const { table, error, processes } = await runCase(browser.open, name, browser.rootPid);
          if (error) throw new Error(error);
          printTable(labels[engine], table);
          if (processes !== undefined) console.log(`cores: CPU of the whole process tree (${processes} processes), in cores`);
          console.log(`(${name} took ${((performance.now() - started) / 1000).toFixed(0)} s)`);
        } catch (error) {
          failed += 1;
          console.error(`[${labels[engine]}] ${name} failed: ${error instanceof Error ? error.message : error}`);
        }
      }
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
  rmSync(out, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

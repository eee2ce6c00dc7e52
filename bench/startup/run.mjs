// Start-up benchmark: median time from process start to the page's first
// drawn frame, and the peak memory of the whole process tree, for vorn, a
// bare WebKitGTK window and chromium in app mode, all on one virtual display.
// Usage: node bench/startup/run.mjs [runs]   (needs a built dist/ and build/)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const build = process.env.BUILD ?? 'build';
const runs = Number(process.argv[2] ?? 5);
const frameLimitMs = 60_000;
const settleMs = 1500; // keep sampling memory after the first frame: start-up allocations land late
const sampleMs = 25;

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
for (const need of [join(dist, 'index.html'), vorn, bare]) {
  if (!existsSync(need)) {
    console.error(`bench/startup: missing ${need} (run make test or make run first)`);
    process.exit(1);
  }
}

// The page over loopback for the bare view and chromium, with a beacon on its first frame.
const beacon = `<script>addEventListener('vorn:first-frame',()=>fetch('/__first-frame',{method:'POST'}),{once:true})</script>`;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.ttf': 'font/ttf' };
let onBeacon = () => {};
const server = createServer((request, response) => {
  const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
  if (path === '/__first-frame') {
    onBeacon();
    response.writeHead(204).end();
    return;
  }
  const file = normalize(join(dist, path === '/' ? 'index.html' : path));
  if (!file.startsWith(dist + sep)) return void response.writeHead(403).end();
  try {
    let body = readFileSync(file);
    if (file.endsWith('index.html')) body = Buffer.from(body.toString().replace('</head>', `${beacon}</head>`));
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Resident memory of a process and all its descendants, in bytes.
function treeRss(pid) {
  const children = new Map();
  const rss = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      const pages = Number(fields[21]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
      rss.set(Number(entry), pages * 4096);
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const stack = [pid];
  while (stack.length) {
    const p = stack.pop();
    total += rss.get(p) ?? 0;
    stack.push(...(children.get(p) ?? []));
  }
  return total;
}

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
    bare: [bare, [url]],
    chromium: [
      '/usr/bin/chromium',
      [
        `--app=${url}`,
        `--user-data-dir=${join(home, 'chromium')}`,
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
  const started = performance.now();
  const child = spawn(file, args, { env, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
  let frameAt = null;
  const framed = new Promise((resolve) => {
    const mark = () => {
      if (frameAt === null) frameAt = performance.now() - started;
      resolve();
    };
    if (kind === 'vorn') {
      child.stderr.on('data', (d) => {
        if (String(d).includes('first frame drawn')) mark();
      });
    } else {
      onBeacon = mark;
    }
    setTimeout(resolve, frameLimitMs);
  });
  child.stdout.resume();
  child.stderr.resume();
  if (process.env.VORN_BENCH_VERBOSE) child.stderr.on('data', (d) => process.stderr.write(d));
  let peak = 0;
  const sampler = setInterval(() => {
    peak = Math.max(peak, treeRss(child.pid));
  }, sampleMs);
  await framed;
  if (frameAt !== null) await new Promise((r) => setTimeout(r, settleMs));
  clearInterval(sampler);
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // already gone
  }
  await new Promise((r) => (child.exitCode !== null ? r() : child.once('exit', r)));
  onBeacon = () => {};
  rmSync(home, { recursive: true, force: true });
  return { frameMs: frameAt, peakBytes: peak };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

const results = {};
for (const kind of (process.env.VORN_BENCH_ONLY ?? 'vorn,bare,chromium').split(',')) {
  const samples = [];
  for (let i = 0; i < runs; i += 1) samples.push(await once(kind));
  const ok = samples.filter((s) => s.frameMs !== null);
  results[kind] = {
    frameMs: median(ok.map((s) => s.frameMs)),
    peakMiB: median(ok.map((s) => s.peakBytes)) / 1048576,
    failed: samples.length - ok.length,
  };
}
server.close();

const label = { vorn: 'vorn', bare: 'bare WebKitGTK window', chromium: 'chromium --app' };
console.log(`start-up to first drawn frame, median of ${runs} runs (peak memory of the process tree)`);
for (const [kind, r] of Object.entries(results)) {
  const failed = r.failed ? `  (${r.failed} runs drew no frame)` : '';
  console.log(`  ${label[kind].padEnd(22)} ${r.frameMs.toFixed(0).padStart(6)} ms  ${r.peakMiB.toFixed(1).padStart(7)} MiB${failed}`);
}
const v = results.vorn;
for (const kind of ['bare', 'chromium']) {
  const r = results[kind];
  if (!v || !r) continue;
  console.log(`  vorn / ${label[kind].padEnd(22)} time x${(v.frameMs / r.frameMs).toFixed(2)}  memory x${(v.peakMiB / r.peakMiB).toFixed(2)}`);
}

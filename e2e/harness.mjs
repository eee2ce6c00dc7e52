// Shared pieces of the browser tests: a loopback file server, Debian's
// chromium through playwright-core with a fresh profile, and PNG pixel reads.
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { inflateSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const chromiumPath = '/usr/bin/chromium';
export const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  // WebGL on the software rasteriser, since the GPU is off.
  '--enable-unsafe-swiftshader',
];

const contentTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain',
  '.json': 'application/json',
};

/** Serves `root` on 127.0.0.1 at a free port; 404 for unknown paths. */
export function serveDir(root) {
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const file = normalize(join(root, path === '/' ? 'index.html' : decodeURIComponent(path)));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': contentTypes[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end('Not Found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

/** Runs `fn(context)` in a fresh headless chromium profile and cleans up. */
export async function withBrowser(fn, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath,
      headless: true,
      args: chromiumFlags,
      viewport: { width: 1280, height: 800 },
      ...options,
    });
    // A limit for each action and wait, not a pause: a machine busy with other work runs the page late.
    context.setDefaultTimeout(120_000);
    return await fn(context);
  } finally {
    await context?.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

/** Decodes an 8-bit RGB or RGBA PNG (what chromium's screenshots are). */
export function decodePng(buffer) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      const colour = body[9];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || body[12] !== 0) throw new Error('unsupported PNG');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x += 1) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

/** The bytes of a PNG data URL. */
export const pngOfDataUrl = (dataUrl) => Buffer.from(dataUrl.split(',')[1], 'base64');

/** How many pixels of two same-sized PNGs differ by more than `noise` levels in some colour channel. */
export function differingPixels(a, b, noise = 24) {
  const x = decodePng(a);
  const y = decodePng(b);
  let count = 0;
  for (let i = 0; i < x.pixels.length / x.channels; i += 1) {
    let off = 0;
    for (let c = 0; c < 3; c += 1) off = Math.max(off, Math.abs(x.pixels[i * x.channels + c] - y.pixels[i * y.channels + c]));
    if (off > noise) count += 1;
  }
  return count;
}

/** The share of pixels that differ from the most common colour (0 = one flat colour). */
export function colourVariety({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height; i += 1) {
    const o = i * channels;
    const key = (pixels[o] << 16) | (pixels[o + 1] << 8) | pixels[o + 2];
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const most = Math.max(0, ...counts.values());
  return width * height ? 1 - most / (width * height) : 0;
}

/** A check result, as every e2e module's `...Checks` function returns them. */
export function check(name, ok, detail = '') {
  return { name, ok: Boolean(ok), detail: ok ? '' : String(detail) };
}

/**
 * Builds the page under `root` with vite, serves it on loopback and opens it
 * in a fresh chromium at `query`; `fn(page, errors, url)` gets the page, the
 * list its uncaught errors are gathered in and the address it was opened at.
 * `browser` adds launch options (a viewport); `prepare(page, errors)` runs
 * before the page opens, to listen from its first line.
 */
export async function withBuiltPage(root, query, fn, { browser = {}, prepare } = {}) {
  const out = mkdtempSync(join(tmpdir(), 'vorn-page-'));
  let server;
  try {
    const { build } = await import('vite');
    await build({ configFile: false, logLevel: 'warn', root, base: './', build: { outDir: out, emptyOutDir: true } });
    const served = await serveDir(out);
    server = served.server;
    return await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await prepare?.(page, errors);
      const url = `${served.url}${query}`;
      await page.goto(url);
      return await fn(page, errors, url);
    }, browser);
  } finally {
    server?.close();
    rmSync(out, { recursive: true, force: true });
  }
}

/**
 * Builds the program's page with the project's vite config and serves it on loopback;
 * answers its address and a `close` that stops the server and removes the build.
 */
export async function serveApp() {
  const { build, preview } = await import('vite');
  const root = fileURLToPath(new URL('..', import.meta.url));
  const configFile = join(root, 'vite.config.ts');
  const out = mkdtempSync(join(tmpdir(), 'vorn-app-'));
  await build({ configFile, logLevel: 'warn', build: { outDir: out, emptyOutDir: true } });
  const server = await preview({ configFile, logLevel: 'warn', build: { outDir: out }, preview: { port: 0, host: '127.0.0.1', strictPort: false } });
  return {
    url: server.resolvedUrls.local[0],
    close: async () => {
      await new Promise((resolve) => server.httpServer.close(resolve));
      rmSync(out, { recursive: true, force: true });
    },
  };
}

/** Where the browser tests put their screenshots. */
export const shots = fileURLToPath(new URL('../test-output', import.meta.url));

/** Throws, naming `what`, unless `actual` and `expected` are equal as JSON. */
export function expectEqual(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) throw new Error(`${what}: ${JSON.stringify(actual)}, wanted ${JSON.stringify(expected)}`);
}

/** Waits until the page's status line holds `part`. */
export async function waitForStatus(page, part) {
  await page.waitForFunction((text) => document.querySelector('[data-testid="status"]')?.textContent?.includes(text), part);
}

/** A notice shows for a few seconds; the page keeps every one shown, so a check sees it even when the page stalls meanwhile. */
export async function watchNotices(page) {
  await page.evaluate(() => {
    if (window.shownNotices) return;
    const shown = (window.shownNotices = []);
    const region = document.querySelector('.app-notice-region');
    new MutationObserver(() => region.querySelectorAll('.app-notice').forEach((n) => shown.push(n.textContent))).observe(region, { childList: true, subtree: true, characterData: true });
  });
}

/** Waits for a notice holding `text` among those shown since `watchNotices` ran on this page load. */
export async function waitForNotice(page, text) {
  if (!(await page.evaluate(() => Array.isArray(window.shownNotices)))) throw new Error(`not watching the notices for "${text}"`);
  await page.waitForFunction((t) => window.shownNotices.some((shown) => shown.includes(t)), text);
}

/** Opens a top menu by its label and chooses an item (through submenus when given several labels). */
export async function chooseMenu(page, menu, ...items) {
  await page.getByRole('menubar').getByRole('menuitem', { name: menu, exact: true }).click();
  for (const [index, item] of items.entries()) {
    // An item's name may end with its shortcut.
    const name = new RegExp(`^${item.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`);
    const menus = page.getByRole('menu');
    const entry = menus.getByRole('menuitem', { name }).or(menus.getByRole('menuitemcheckbox', { name }));
    if (index < items.length - 1) await entry.first().hover();
    else await entry.first().click();
  }
}

/** Switches the interface to `language` (`zh-CN` or `en`, from the other) in Edit > Settings… and closes the dialog. */
export async function switchLanguage(page, language) {
  const chinese = language === 'zh-CN';
  await chooseMenu(page, chinese ? 'Edit' : '编辑', chinese ? 'Settings…' : '设置…');
  await page.getByRole('dialog', { name: chinese ? 'Settings' : '设置' }).getByText(chinese ? 'Language' : '语言', { exact: true }).click();
  // The label focuses its list; an arrow key chooses without opening it.
  await page.keyboard.press(chinese ? 'ArrowDown' : 'ArrowUp');
  const switched = page.getByRole('dialog', { name: chinese ? '设置' : 'Settings' });
  await switched.waitFor();
  await page.keyboard.press('Escape');
  await switched.waitFor({ state: 'detached' });
}

/** A pointer drag from one window point to another in `steps` moves. */
export async function drag(page, from, to, steps = 20) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i += 1) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
  }
  await page.mouse.up();
}

/** A wavy stroke of 336 px to the right across the painting surface, at `y` (35 % down by default). */
export async function paintWave(page, y) {
  const box = await page.locator('[data-testid="painting-surface"]').boundingBox();
  const x = box.x + box.width * 0.3;
  const top = y ?? box.y + box.height * 0.35;
  await page.mouse.move(x, top);
  await page.mouse.down();
  for (let i = 1; i <= 24; i += 1) await page.mouse.move(x + i * 14, top + Math.sin(i / 4) * 30);
  await page.mouse.up();
}

/**
 * Serves the program's page and opens it in a fresh chromium, ready to paint; `fn({ page, check })`
 * runs the module's checks, each `check(name, async () => ...)` failing with what it throws.
 * Answers the checks, closed by one that the page raised no errors. `browser` adds launch options;
 * `detailLines` is how many lines of a failure to keep.
 */
export async function appPageChecks(fn, { browser = {}, detailLines = 1 } = {}) {
  const app = await serveApp();
  const checks = [];
  const check = async (name, run) => {
    try {
      await run();
      checks.push({ name, ok: true });
    } catch (error) {
      checks.push({ name, ok: false, detail: String(error?.message ?? error).split('\n').slice(0, detailLines).join(' | ') });
    }
  };
  try {
    mkdirSync(shots, { recursive: true });
    await withBrowser(async (context) => {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(app.url);
      await waitForStatus(page, 'Canvas ready.');
      await fn({ page, check, context, url: app.url });
      await check('raises no page errors', async () => {
        if (errors.length) throw new Error(errors.join('; '));
      });
    }, browser);
  } finally {
    await app.close();
  }
  return checks;
}

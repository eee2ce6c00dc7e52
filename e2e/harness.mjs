// Shared pieces of the browser tests: a loopback file server, Debian's
// chromium through playwright-core with a fresh profile, and PNG pixel reads.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

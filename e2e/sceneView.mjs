// Draws a world file's own scene in headless chromium and checks what the
// scene view drew and what its hit tests find. Run alone or from run.mjs.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

function serve(root) {
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

/** Returns the checks with their results. */
export async function sceneViewChecks() {
  const out = mkdtempSync(join(tmpdir(), 'vorn-scene-'));
  const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
  let server;
  let browser;
  try {
    await build({
      configFile: false,
      logLevel: 'warn',
      root: join(here, 'sceneView'),
      base: './',
      build: { outDir: out, emptyOutDir: true },
    });
    server = await serve(out);
    const { port } = server.address();
    browser = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-background-networking',
        '--disable-component-update',
        '--no-first-run',
      ],
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => window.sceneChecks || window.sceneError, null, { timeout: 30000 });
    const error = await page.evaluate(() => window.sceneError);
    if (error) return [{ name: 'the scene page runs', ok: false, detail: error }];
    const checks = await page.evaluate(() => window.sceneChecks);
    if (errors.length) checks.push({ name: 'the page raises no errors', ok: false, detail: errors.join('\n') });
    return checks;
  } finally {
    await browser?.close();
    server?.close();
    rmSync(out, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const checks = await sceneViewChecks().catch((error) => [{ name: 'scene view', ok: false, detail: String(error) }]);
  for (const c of checks) console.log(`${c.ok ? 'ok  ' : 'FAIL'} scene view: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
  const failed = checks.filter((c) => !c.ok).length;
  console.log(`e2e: ${checks.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

// The online services against a real vorn-server on loopback, one page per user: signing
// in through the server's own sign-in page, giving a gift from one user to the other and
// receiving it into the library, an issue report, and the live connection coming back
// after the server stops and starts again.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, serveDir, withBrowser } from './harness.mjs';
import { serverBuilt, serverProgram, startVornServer, testPassword } from './vornServer.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..');
const shots = join(repo, 'test-output');

async function buildPage(out) {
  const { build } = await import('vite');
  await build({ configFile: false, logLevel: 'warn', root: join(repo, 'e2e', 'onlinePage'), base: './', build: { outDir: out, emptyOutDir: true } });
}

/** Signs a page's user in: the page asks, the test approves on the server's page. */
async function signIn(context, page, user) {
  const result = page.evaluate(() => window.vornOnline.signIn());
  await page.waitForFunction(() => window.vornOnline.opened.length > 0);
  const link = await page.evaluate(() => window.vornOnline.opened[0]);
  const approve = await context.newPage();
  await approve.goto(link);
  await approve.fill('#user', user);
  await approve.fill('#password', testPassword);
  await approve.click('button.yes');
  await approve.waitForSelector('text=You are signed in');
  if (user === 'ann') await approve.screenshot({ path: join(shots, 'online-sign-in-approved.png') });
  await approve.close();
  return result;
}

const world = JSON.stringify({ format: 'vorn-world', version: 1, world: 'island', strokes: [{ id: 1, material: 'pine', points: [] }] });

export async function onlineChecks() {
  if (!serverBuilt()) return [check('vorn-server is built', false, `${serverProgram} is missing`)];
  mkdirSync(shots, { recursive: true });
  const out = mkdtempSync(join(tmpdir(), 'vorn-online-page-'));
  const data = mkdtempSync(join(tmpdir(), 'vorn-online-data-'));
  let site;
  let server;
  try {
    await buildPage(out);
    site = await serveDir(out);
    const pageOrigin = new URL(site.url).origin;
    server = await startVornServer(data, pageOrigin);
    const checks = [];
    await withBrowser(async (context) => {
      const ann = await context.newPage();
      const bo = await context.newPage();
      const errors = [];
      for (const page of [ann, bo]) {
        page.on('pageerror', (error) => errors.push(String(error)));
        await page.goto(`${site.url}?server=${encodeURIComponent(server.base)}`);
        await page.waitForFunction(() => document.title === 'ready');
      }

      const annIn = await signIn(context, ann, 'ann');
      const boIn = await signIn(context, bo, 'bo');
      checks.push(check('both users sign in through the server page', annIn.ok && annIn.user === 'ann' && boIn.ok && boIn.user === 'bo', JSON.stringify([annIn, boIn])));
      await ann.waitForFunction(() => window.vornOnline.user() === 'ann');
      await bo.waitForFunction(() => window.vornOnline.user() === 'bo');
      checks.push(check('the live connection opens and the server names each user', true));

      await ann.evaluate((text) => window.vornOnline.putWorld('Bay', text), world);
      const given = await ann.evaluate(() => window.vornOnline.give('Bay', 'BO', 'For your wall'));
      checks.push(check('ann gives a world to bo', given.ok && given.moved, JSON.stringify(given)));
      const toSelf = await ann.evaluate(() => window.vornOnline.give('Bay', 'Ann', ''));
      checks.push(check('giving to oneself in other letter case is refused', !toSelf.ok && toSelf.problem === 'self', JSON.stringify(toSelf)));

      // bo hears gift-waiting on the live connection and polls by himself
      await bo.waitForFunction(() => window.vornOnline.names('Worlds/Gifts').includes('Bay.vorn'));
      const note = await bo.evaluate(() => JSON.parse(window.vornOnline.text('Worlds/Gifts/Bay.vorn')).gift);
      checks.push(check('the gift arrives in bo\'s library with its note', note?.from === 'ann' && note?.to === 'bo' && note?.message === 'For your wall', JSON.stringify(note)));
      await bo.waitForFunction(() => window.vornOnline.heard.length > 0);
      const boHeard = await bo.evaluate(() => window.vornOnline.heard);
      checks.push(check('bo is told of one new gift from ann', boHeard.length === 1 && boHeard[0].gifts[0]?.from === 'ann', JSON.stringify(boHeard)));
      // ann hears gift-delivered and clears the copy waiting in Outgoing
      await ann.waitForFunction(() => window.vornOnline.names('Outgoing').length === 0 && window.vornOnline.heard.some((h) => h.cleaned === 1));
      checks.push(check('ann\'s outgoing copy is deleted once delivered', true));

      const report = await ann.evaluate(() => window.vornOnline.report('The brush stopped'));
      checks.push(check('an issue report is sent', report.ok, JSON.stringify(report)));
      const reports = join(data, 'data', 'reports');
      const reported = existsSync(reports) ? readdirSync(reports).length : -1;
      checks.push(check('the server kept the report', reported > 0, `reports folder entries: ${reported}`));

      await server.stop();
      for (const page of [ann, bo]) await page.waitForFunction(() => window.vornOnline.linkState() !== 'open');
      server = await startVornServer(data, pageOrigin, server.port);
      for (const page of [ann, bo]) await page.waitForFunction(() => window.vornOnline.linkState() === 'open');
      const states = await ann.evaluate(() => window.vornOnline.states);
      checks.push(check('after the server comes back both links reconnect', states.filter((s) => s === 'open').length >= 2, states.join(' ')));
      await ann.evaluate(() => window.vornOnline.putWorld('Cove', JSON.stringify({ world: 'island', strokes: [{ id: 2 }] })));
      const again = await ann.evaluate(() => window.vornOnline.give('Cove', 'bo', ''));
      checks.push(check('the saved sign-in still works after the restart', again.ok, JSON.stringify(again)));
      const refusals = await ann.evaluate(() => window.vornOnline.errors);
      checks.push(check('no sign-in error and no page error', refusals.length === 0 && errors.length === 0, JSON.stringify([refusals, errors])));
    });
    return checks;
  } finally {
    await server?.stop();
    site?.server.close();
    rmSync(out, { recursive: true, force: true });
    rmSync(data, { recursive: true, force: true });
  }
}

// Two users painting together through the interface, each in its own browser, against a
// real vorn-server on loopback: invite, accept, paint, undo, vote to clear, leave; a gift
// from one to the other; an issue report. Screenshots of each dialog and the panel, in
// English and in Chinese, go to test-output/.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, serveDir, waitForNotice, watchNotices, withBrowser } from './harness.mjs';
import { serverBuilt, serverProgram, startVornServer, tokenFor } from './vornServer.mjs';

const repo = fileURLToPath(new URL('..', import.meta.url));
const output = join(repo, 'test-output');

const menu = async (page, ...path) => {
  for (const name of path) await page.getByRole('menuitem', { name, exact: true }).click();
};
const strokesOf = (page) => page.evaluate(() => window.vornTogether.strokes());
const phaseOf = (page) => page.evaluate(() => window.vornTogether.phase());
const until = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 120_000 });

/** Paints one stroke from (x, y) to the right. */
async function paint(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 16; i += 1) await page.mouse.move(x + i * 12, y - i * 3);
  await page.mouse.up();
}

async function shoot(page, name, locator) {
  mkdirSync(output, { recursive: true });
  const shot = locator ? await locator.screenshot() : await page.screenshot();
  writeFileSync(join(output, `e2e-together-${name}.png`), shot);
}

async function openPage(context, url, errors) {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await until(page, () => document.documentElement.dataset.firstFrame === 'drawn');
  return page;
}

/** One run in one interface language: every check named with the language. */
async function session(pageUrl, base, tokens, language, checks) {
  const say = (name, ok, detail) => checks.push(check(`${language}: ${name}`, ok, detail));
  const errors = [];
  const address = (user) => `${pageUrl}?server=${encodeURIComponent(base)}&token=${encodeURIComponent(tokens[user])}&language=${language}`;
  const zh = language === 'zh-CN';
  const t = (en, cn) => (zh ? cn : en);
  await withBrowser(async (contextA) =>
    withBrowser(async (contextB) => {
     try {
      const alice = await openPage(contextA, address('alice'), errors);
      const bob = await openPage(contextB, address('bob'), errors);
      for (const [page, user] of [[alice, 'alice'], [bob, 'bob']]) {
        await until(page, (name) => window.vornTogether.user() === name, user);
      }
      say('both users are signed in over the live connection', true);
      for (const page of [alice, bob]) await watchNotices(page);

      // Alice invites Bob from Share > Paint Together.
      await menu(alice, t('Share', '共享'), t('Paint Together', '共同绘画'), t('Invite Others…', '邀请他人…'));
      const invite = alice.getByRole('dialog', { name: t('Invite Others', '邀请他人') });
      await invite.getByRole('textbox').fill('bob, nobody-here');
      await invite.getByRole('button', { name: t('Invite', '邀请'), exact: true }).click();
      await until(alice, () => document.querySelectorAll('.online-results li').length === 2);
      await shoot(alice, `invite-${language}`, invite);
      const results = await invite.locator('.online-results li').allTextContents();
      say('the invite dialog lists each invited ID with its result', results.length === 2 && results[0].startsWith('bob'), JSON.stringify(results));
      await invite.getByRole('button', { name: t('Close', '关闭') }).click();

      // Bob answers the invitation.
      const invitation = bob.getByRole('alertdialog', { name: t('Paint together?', '要一起作画吗？') });
      await invitation.waitFor();
      await shoot(bob, `invitation-${language}`, invitation);
      await invitation.getByRole('button', { name: t('Join', '加入') }).click();
      await until(bob, () => window.vornTogether.phase() === 'joined');
      await waitForNotice(bob, t('Painting together with alice. Save keeps a copy.', '正在与 alice 共同绘画。保存可留存一份副本。'));
      await waitForNotice(alice, t('bob joined', 'bob 已加入'));
      say('the guest is told whose world it is and the host who joined', true);
      const panel = alice.getByRole('region', { name: t('Painting together', '共同绘画') });
      await until(alice, () => document.querySelectorAll('[data-testid="together-panel"] li').length === 2);
      await shoot(alice, `panel-${language}`, panel);
      say('the host sees both painters and can remove the guest', await panel.getByRole('button', { name: t('Remove bob', '移除 bob') }).isVisible());
      say('the guest sees no Remove button', (await bob.getByTestId('together-panel').getByRole('button').count()) === 1);

      // Both paint; each sees the other's strokes in the same order.
      for (const page of [alice, bob]) {
        await page.locator('.palette-category[data-category="water"]').click();
        await page.locator('.palette-choice[data-choice="river"]').click();
      }
      await paint(alice, 300, 500);
      await paint(bob, 700, 500);
      await paint(alice, 300, 300);
      await until(alice, () => window.vornTogether.strokes().length === 3);
      await until(bob, () => window.vornTogether.strokes().length === 3);
      const [seenA, seenB] = [await strokesOf(alice), await strokesOf(bob)];
      say('each sees every stroke, in the same order', JSON.stringify(seenA) === JSON.stringify(seenB), `${seenA} / ${seenB}`);
      if (!zh) await shoot(alice, 'window');

      // Bob undoes: only his own stroke goes, on both sides.
      await bob.keyboard.press('Control+z');
      await until(alice, () => window.vornTogether.strokes().length === 2);
      await until(bob, () => window.vornTogether.strokes().length === 2);
      const afterUndo = await strokesOf(alice);
      say('an undo takes back only the undoer\'s own stroke', afterUndo.every((s) => s.startsWith('alice:')) && JSON.stringify(afterUndo) === JSON.stringify(await strokesOf(bob)), JSON.stringify(afterUndo));

      // Alice asks to clear; Bob first keeps the world, then agrees.
      await menu(alice, t('Edit', '编辑'), t('Clear', '清空'));
      const vote = bob.getByRole('alertdialog', { name: t('Clear the world?', '要清空世界吗？') });
      await vote.waitFor();
      await shoot(bob, `clear-${language}`, vote);
      await bob.keyboard.press('Escape');
      await until(alice, () => window.vornTogether.clearResult() === 'refused');
      await waitForNotice(alice, t('bob would like to keep the world', 'bob 希望保留这个世界'));
      say('Escape on the clear prompt keeps the world', (await strokesOf(alice)).length === 2);
      await menu(alice, t('Edit', '编辑'), t('Clear', '清空'));
      await vote.getByRole('button', { name: t('Agree', '同意') }).click();
      await until(alice, () => window.vornTogether.strokes().length === 0);
      await until(bob, () => window.vornTogether.strokes().length === 0);
      await waitForNotice(bob, t('The world was cleared', '世界已清空'));
      say('the world is cleared when everyone agrees', true);

      // Bob leaves.
      await bob.getByRole('button', { name: t('Leave world', '离开世界') }).click();
      await until(alice, () => document.querySelectorAll('[data-testid="together-panel"] li').length === 1);
      await waitForNotice(alice, t('bob left', 'bob 已离开'));
      say('leaving takes the guest out of the host\'s list', (await phaseOf(bob)) === 'alone');

      // Alice gives Bob the world in her Library.
      await menu(alice, t('Share', '共享'), t('Gift a World…', '赠送世界…'));
      const gift = alice.getByRole('dialog', { name: t('Gift a World', '赠送世界') });
      await gift.getByRole('list').getByRole('button').first().waitFor();
      await shoot(alice, `gift-worlds-${language}`, gift);
      await gift.getByRole('list').getByRole('button').first().click();
      await gift.getByRole('textbox', { name: t('Who is it for? Their user ID', '送给谁？对方的用户 ID') }).fill('bob');
      await shoot(alice, `gift-person-${language}`, gift);
      await gift.getByRole('button', { name: t('Next', '下一步') }).click();
      await shoot(alice, `gift-confirm-${language}`, gift);
      await gift.getByRole('button', { name: t('Send', '发送') }).click();
      await gift.waitFor({ state: 'detached' });
      await until(bob, () => window.vornTogether.library().some((path) => path.includes('/Gifts/')));
      say('the gift arrives in the other user\'s Library', true);
      await waitForNotice(bob, t('A gift from alice is in your Library', '来自 alice 的礼物已放入你的库'));

      // Bob reports an issue.
      await menu(bob, t('Help', '帮助'), t('Report an Issue', '报告问题'));
      const report = bob.getByRole('dialog', { name: t('Report an Issue', '报告问题') });
      await report.getByRole('textbox', { name: t('Title', '标题') }).fill('Kites tangle');
      await report.getByRole('textbox', { name: t('What happened?', '发生了什么？') }).fill('Two kites met and stayed knotted.');
      await shoot(bob, `report-${language}`, report);
      await report.getByRole('button', { name: t('Send', '发送') }).click();
      await report.getByRole('status').waitFor();
      say('an issue report is sent and thanked for', true);


      say('the pages raise no errors', errors.length === 0, errors.join('\n'));
     } catch (error) {
      say('the run goes through', false, error instanceof Error ? error.stack ?? error.message : String(error));
     }
    }),
  );
}

export async function togetherChecks() {
  if (!serverBuilt()) return [check('vorn-server is built', false, `${serverProgram} is missing`)];
  const checks = [];
  const out = mkdtempSync(join(tmpdir(), 'vorn-together-'));
  const state = mkdtempSync(join(tmpdir(), 'vorn-together-server-'));
  const served = await serveDir(out);
  let server;
  try {
    server = await startVornServer(state, new URL(served.url).origin);
    const tokens = { alice: await tokenFor(server.base, 'alice'), bob: await tokenFor(server.base, 'bob') };
    const { build } = await import('vite');
    await build({
      configFile: false,
      logLevel: 'warn',
      root: fileURLToPath(new URL('./togetherPage', import.meta.url)),
      base: './',
      build: { outDir: out, emptyOutDir: true },
    });
    for (const language of ['en', 'zh-CN']) await session(served.url, server.base, tokens, language, checks);
  } finally {
    served.server.close();
    await server?.stop();
    rmSync(out, { recursive: true, force: true });
    rmSync(state, { recursive: true, force: true });
  }
  return checks;
}

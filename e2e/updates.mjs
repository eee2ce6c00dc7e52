// The update dialog as a user meets it in headless chromium, over a stand-in for the
// desktop shell's updater whose download and install the test drives: the automatic
// offer, a download with its progress, the save prompt before the restart, and the
// failed, current and unreachable stages, in English and Chinese. Run alone or from run.mjs.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { chooseMenu, expectEqual, paintWave, serveApp, shots, waitForStatus as status, withBrowser } from './harness.mjs';

/** Runs in the page before its scripts: a shell global that answers only the update commands. */
function fakeShell(config) {
  const channels = new Map();
  let nextChannel = 1;
  const state = { check: config.check, calls: [], downloads: [], installs: [], restarted: false };
  const found = () => {
    if (state.check === 'fail') throw 'the update server did not answer';
    if (state.check === 'none') return null;
    return { rid: 7, currentVersion: '0.0.1-alpha-3', version: '0.0.2', body: '  Faster rivers.\nQuieter bells.\n', rawJson: {} };
  };
  // A held check answers once the test releases it with what it finds.
  const held = [];
  state.release = (check) => {
    state.check = check;
    for (const answer of held.splice(0)) answer();
  };
  const answer = (command, args) => {
    switch (command) {
      case 'updates_managed_by_store':
        return false;
      case 'plugin:updater|check':
        if (state.check === 'hold') return new Promise((resolve) => held.push(resolve)).then(found);
        return found();
      case 'plugin:updater|download':
        return new Promise((resolve, reject) => state.downloads.push({ channel: args.onEvent.__vornChannel, resolve, reject }));
      case 'plugin:updater|install':
        return new Promise((resolve, reject) => state.installs.push({ args, resolve, reject }));
      case 'plugin:process|restart':
        state.restarted = true;
        return null;
      case 'plugin:resources|close':
        return null;
      default:
        throw `Command ${command} not found`;
    }
  };
  state.send = (message) => channels.get(state.downloads.at(-1)?.channel)?.(message);
  window.__update = state;
  const shell = {
    version: 1,
    label: 'main',
    invoke(command, args = {}) {
      state.calls.push(command);
      try {
        return Promise.resolve(answer(command, args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    channel(onMessage) {
      const id = nextChannel++;
      channels.set(id, onMessage);
      return { __vornChannel: id };
    },
    dropChannel(channel) {
      channels.delete(typeof channel === 'number' ? channel : channel.__vornChannel);
    },
  };
  Object.defineProperty(window, '__VORN_SHELL__', { value: Object.freeze(shell) });
}

/** Every page starts with no settings but its language. */
function freshSettings(language) {
  localStorage.clear();
  if (language) localStorage.setItem('vorn.language', language);
}

async function chooseRiver(page) {
  await page.locator('.palette-category[data-category="water"]').click();
  await page.locator('.palette-choice[data-choice="river"]').click();
}

const updateState = (page) => page.evaluate(() => ({ calls: window.__update.calls, restarted: window.__update.restarted, installs: window.__update.installs.map((i) => i.args) }));

export async function updateChecks() {
  const app = await serveApp();
  const checks = [];
  const pages = [];
  const check = async (name, run) => {
    try {
      await run();
      checks.push({ name, ok: true });
    } catch (error) {
      for (const page of pages.splice(0)) if (!page.isClosed()) await page.screenshot({ path: join(shots, 'update-failure.png') }).catch(() => {});
      checks.push({ name, ok: false, detail: String(error?.message ?? error).split('\n').slice(0, 4).join(' | ') });
    }
  };
  const open = async (browser, config) => {
    const page = await browser.newPage();
    pages.push(page);
    await page.addInitScript(freshSettings, config.language);
    if (config.check) await page.addInitScript(fakeShell, config);
    await page.goto(app.url);
    return page;
  };
  try {
    mkdirSync(shots, { recursive: true });
    await withBrowser(async (browser) => {
      await check('offers the update found 4 s after start, downloads it with progress and restarts once the world is saved', async () => {
        const page = await open(browser, { check: 'hold' });
        await status(page, 'Canvas ready.');
        await chooseRiver(page);
        await paintWave(page, await page.locator('[data-testid="painting-surface"]').boundingBox().then((b) => b.y + b.height * 0.5));
        await status(page, '1 brush stroke');
        await page.waitForFunction(() => window.__update.calls.includes('plugin:updater|check'));
        await page.evaluate(() => window.__update.release('found'));
        const offer = page.getByRole('dialog', { name: 'Check for Updates' });
        await offer.getByText('Version 0.0.2 is ready. Would you like to update Vorn?').waitFor();
        await offer.getByText(/Faster rivers\.\s+Quieter bells\./).waitFor();
        expectEqual(await page.evaluate(() => document.activeElement?.textContent), 'Update now', 'focus');
        await page.screenshot({ path: join(shots, 'update-offer-en.png') });

        await page.keyboard.press('Enter');
        const downloading = page.getByRole('dialog', { name: 'Downloading the update' });
        await downloading.waitFor();
        await page.waitForFunction(() => window.__update.downloads.length === 1);
        await page.evaluate(() => {
          window.__update.send({ event: 'Started', data: { contentLength: 1000 } });
          window.__update.send({ event: 'Progress', data: { chunkLength: 400 } });
        });
        const bar = downloading.getByRole('progressbar', { name: 'Download progress' });
        await page.waitForFunction(() => document.querySelector('[role="progressbar"]')?.getAttribute('aria-valuenow') === '40');
        const [barBox, fillBox] = await Promise.all([bar.boundingBox(), bar.locator('div').boundingBox()]);
        if (Math.abs(fillBox.width / barBox.width - 0.4) > 0.02) throw new Error(`the fill is ${fillBox.width} of ${barBox.width} px`);
        await page.screenshot({ path: join(shots, 'update-downloading-en.png') });

        // The download ends: the painted world is asked about before the restart; Cancel keeps the update ready.
        await page.evaluate(() => window.__update.downloads[0].resolve(31));
        const prompt = page.getByRole('alertdialog', { name: 'Save this world first?' });
        await prompt.getByText('Updating Vorn will restart Vorn, and it has changes that have not been saved.').waitFor();
        await page.screenshot({ path: join(shots, 'update-save-prompt-en.png') });
        await prompt.getByRole('button', { name: 'Cancel' }).click();
        const ready = page.getByRole('dialog', { name: 'The update is ready' });
        await ready.waitFor();
        await page.screenshot({ path: join(shots, 'update-ready-en.png') });
        expectEqual((await updateState(page)).installs, [], 'installs after Cancel');

        await ready.getByRole('button', { name: 'Install now' }).click();
        await prompt.getByRole('button', { name: "Don't Save" }).click();
        const installing = page.getByRole('dialog', { name: 'Updating Vorn' });
        await installing.getByText('Installing the update…').waitFor();
        await page.screenshot({ path: join(shots, 'update-installing-en.png') });
        // Escape cannot close it while installing.
        await page.keyboard.press('Escape');
        await installing.waitFor();
        expectEqual((await updateState(page)).installs, [{ updateRid: 7, bytesRid: 31 }], 'install');
        await page.evaluate(() => window.__update.installs[0].resolve(null));
        await page.waitForFunction(() => window.__update.restarted);
        await page.close();
      });

      await check('shows the Update automatically switch in Settings inside the shell', async () => {
        const page = await open(browser, { check: 'none' });
        await status(page, 'Canvas ready.');
        await chooseMenu(page, 'Edit', 'Settings…');
        const settings = page.getByRole('dialog', { name: 'Settings' });
        const toggle = settings.getByRole('switch', { name: /Update automatically/ });
        await toggle.click();
        expectEqual(await page.evaluate(() => localStorage.getItem('vorn.autoUpdate')), 'on', 'setting');
        await page.close();
      });

      await check('in Chinese: a download of unknown size pulses, fails, and a manual check finds it current or unreachable', async () => {
        const page = await open(browser, { check: 'found', language: 'zh-CN' });
        await status(page, '画布已就绪');
        const offer = page.getByRole('dialog', { name: '检查更新' });
        await offer.getByText('版本 0.0.2 已就绪。要更新 Vorn 吗？').waitFor();
        await page.screenshot({ path: join(shots, 'update-offer-zh.png') });
        await offer.getByRole('button', { name: '立即更新' }).click();
        const downloading = page.getByRole('dialog', { name: '正在下载更新' });
        await page.waitForFunction(() => window.__update.downloads.length === 1);
        await page.evaluate(() => window.__update.send({ event: 'Started', data: {} }));
        await downloading.locator('.update-progress-fill.unknown').waitFor();
        expectEqual(await downloading.getByRole('progressbar').getAttribute('aria-valuenow'), null, 'unknown percentage');
        await page.screenshot({ path: join(shots, 'update-downloading-zh.png') });
        await page.evaluate(() => window.__update.downloads[0].reject('connection reset'));
        const failed = page.getByRole('dialog', { name: '无法更新 Vorn' });
        await failed.waitFor();
        await page.screenshot({ path: join(shots, 'update-failed-zh.png') });
        await failed.getByRole('button', { name: '关闭' }).click();
        await failed.waitFor({ state: 'detached' });

        await page.evaluate(() => (window.__update.check = 'none'));
        await chooseMenu(page, '帮助', '检查更新…');
        const current = page.getByRole('dialog', { name: '没有可用的更新' });
        await current.waitFor();
        await page.screenshot({ path: join(shots, 'update-current-zh.png') });
        await page.keyboard.press('Enter');
        await current.waitFor({ state: 'detached' });

        await page.evaluate(() => (window.__update.check = 'fail'));
        await chooseMenu(page, '帮助', '检查更新…');
        const unreachable = page.getByRole('dialog', { name: '无法检查更新' });
        await unreachable.waitFor();
        await page.screenshot({ path: join(shots, 'update-unreachable-zh.png') });
        await page.evaluate(() => (window.__update.check = 'found'));
        await unreachable.getByRole('button', { name: '重试' }).click();
        await offer.waitFor();
        await page.close();
      });

      await check('a manual check in a plain browser cannot reach the update server', async () => {
        const page = await open(browser, {});
        await status(page, 'Canvas ready.');
        await chooseMenu(page, 'Help', 'Check for Updates…');
        const unreachable = page.getByRole('dialog', { name: "Couldn't check for updates" });
        await unreachable.getByText("Vorn couldn't reach the update server. Check your connection and try again.").waitFor();
        await page.screenshot({ path: join(shots, 'update-unreachable-en.png') });
        await page.keyboard.press('Escape');
        await unreachable.waitFor({ state: 'detached' });
        await chooseMenu(page, 'Edit', 'Settings…');
        const settings = page.getByRole('dialog', { name: 'Settings' });
        await settings.waitFor();
        expectEqual(await settings.getByText('Update automatically').count(), 0, 'switch in a plain browser');
        await page.close();
      });
    });
  } finally {
    await app.close();
  }
  return checks;
}

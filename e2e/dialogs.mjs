// The dialogs and the Library panel as a new user meets them in headless chromium,
// reached through the menus with the pointer and the keyboard only. Run alone or from run.mjs.
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { appPageChecks, chooseMenu, expectEqual, paintWave, shots, switchLanguage, waitForNotice, waitForStatus, watchNotices } from './harness.mjs';

export async function dialogChecks() {
  return appPageChecks(async ({ page, check, context }) => {
    await check('switches the language to Chinese in Settings and back', async () => {
      await chooseMenu(page, 'Edit', 'Settings…');
      const settings = page.getByRole('dialog', { name: 'Settings' });
      await settings.waitFor();
      expectEqual(await page.evaluate(() => document.activeElement?.textContent), 'Close', 'focus');
      await page.screenshot({ path: join(shots, 'dialog-settings-en.png') });
      // the selects are drawn by the page, light text on a dark box, not by the desktop theme
      const selects = await settings.locator('select').evaluateAll((all) =>
        all.map((select) => {
          const style = getComputedStyle(select);
          return { appearance: style.appearance, color: style.color, background: style.backgroundColor };
        }),
      );
      expectEqual(selects, Array(2).fill({ appearance: 'none', color: 'rgb(232, 232, 232)', background: 'rgb(44, 44, 48)' }), 'selects');
      // The label focuses its select; arrow keys choose without opening the list.
      await settings.getByText('Language', { exact: true }).click();
      await page.keyboard.press('ArrowDown');
      const zh = page.getByRole('dialog', { name: '设置' });
      await zh.getByText('音量', { exact: true }).waitFor();
      expectEqual(await page.evaluate(() => [document.documentElement.lang, localStorage.getItem('vorn.language')]), ['zh-CN', 'zh-CN'], 'language');
      await page.screenshot({ path: join(shots, 'dialog-settings-zh.png') });
      await page.keyboard.press('ArrowUp');
      await settings.getByText('Loudness', { exact: true }).waitFor();
      await page.keyboard.press('Escape');
      await settings.waitFor({ state: 'detached' });
      expectEqual(await page.evaluate(() => document.documentElement.lang), 'en', 'page language');
    });

    await check('changes the loudness with the keyboard and resets it to normal', async () => {
      await chooseMenu(page, 'Edit', 'Settings…');
      const settings = page.getByRole('dialog', { name: 'Settings' });
      const slider = settings.getByRole('slider', { name: 'Loudness' });
      await slider.focus();
      await page.keyboard.press('ArrowLeft');
      expectEqual(await slider.getAttribute('aria-valuetext'), '49%', 'loudness');
      expectEqual(await page.evaluate(() => [localStorage.getItem('vorn.sound.volume'), localStorage.getItem('vorn.sound')]), ['49', 'on'], 'stored');
      await settings.getByRole('button', { name: 'Reset to normal' }).click();
      expectEqual(await slider.getAttribute('aria-valuetext'), 'Normal', 'loudness after reset');
      await page.mouse.click(1200, 60);
      await settings.waitFor({ state: 'detached' });
    });

    await check('steps back through history in the History dialog', async () => {
      const river = page.locator('.palette-category[data-category="water"]');
      await river.click();
      await page.locator('.palette-choice[data-choice="river"]').click();
      await paintWave(page, 250);
      await waitForStatus(page, '1 brush stroke');
      await paintWave(page, 420);
      await waitForStatus(page, '2 brush strokes');
      await chooseMenu(page, 'Edit', 'History…');
      const history = page.getByRole('dialog', { name: 'History' });
      await history.waitFor();
      await page.screenshot({ path: join(shots, 'dialog-history-en.png') });
      const boxes = history.getByRole('checkbox');
      const newest = await boxes.first().getAttribute('aria-label');
      await boxes.first().check();
      // Undo keys do nothing while the dialog is open.
      await page.keyboard.press('Control+z');
      await waitForStatus(page, '2 brush strokes');
      await history.getByRole('button', { name: 'Undo selected' }).click();
      await waitForStatus(page, '1 brush stroke');
      await history.getByText('Undone', { exact: true }).waitFor();
      await history.getByRole('button', { name: 'Restore selected' }).click();
      await waitForStatus(page, '2 brush strokes');
      await history.getByRole('button', { name: 'Undo all' }).click();
      await waitForStatus(page, 'Canvas ready.');
      expectEqual(await boxes.first().getAttribute('aria-label'), newest, 'newest step first');
      await history.getByRole('button', { name: 'Redo all' }).click();
      await waitForStatus(page, '2 brush strokes');
      await page.keyboard.press('Escape');
      await history.waitFor({ state: 'detached' });
    });

    await check('shows About and gives the focus back on closing', async () => {
      await chooseMenu(page, 'Help', 'About Vorn');
      const about = page.getByRole('dialog', { name: 'Vorn' });
      await about.getByText('Version 0.0.1-alpha-3').waitFor();
      await page.screenshot({ path: join(shots, 'dialog-about-en.png') });
      await page.keyboard.press('Enter');
      await about.waitFor({ state: 'detached' });
    });

    await check('opens the user manual on the maker\'s server from Help', async () => {
      // The maker's server is not reached from the tests: the page that opens is answered here.
      await context.route('https://vorn.kelditch.com/**', (route) => route.fulfill({ contentType: 'text/html', body: '<title>User Manual</title>' }));
      const opened = context.waitForEvent('page');
      await chooseMenu(page, 'Help', 'User Manual');
      const manual = await opened;
      await manual.waitForURL('https://vorn.kelditch.com/vorn/user-manual');
      expectEqual(await manual.evaluate(() => window.opener), null, 'the manual cannot reach this page');
      await manual.close();
    });

    await check('keeps a screenshot in the Library and renames it from its context menu', async () => {
      await chooseMenu(page, 'View', 'Panels', 'Library');
      const library = page.getByTestId('library-panel');
      await library.getByText('No screenshots yet. Use Tools → Take a Screenshot.').waitFor();
      await page.screenshot({ path: join(shots, 'library-empty-en.png') });
      await watchNotices(page);
      await chooseMenu(page, 'Tools', 'Take a Screenshot');
      await waitForNotice(page, 'Screenshot added to the Library');
      const card = library.getByRole('button', { name: /^Open screenshot from / });
      await card.waitFor();
      await card.click({ button: 'right' });
      const menu = page.getByTestId('context-menu');
      await menu.getByRole('menuitem', { name: 'Copy path' }).waitFor();
      expectEqual(await menu.getByRole('menuitem', { name: 'Copy path' }).isDisabled(), true, 'copy path for a screenshot');
      await menu.getByRole('menuitem', { name: 'Rename' }).click();
      const rename = page.getByTestId('library-rename');
      await page.keyboard.type('  Sun/set ');
      await rename.getByText('Rename', { exact: true }).last().waitFor();
      await page.keyboard.press('Enter');
      await rename.waitFor({ state: 'detached' });
      await library.getByRole('button', { name: 'Open screenshot Sunset' }).waitFor();
      await waitForNotice(page, 'Renamed Sunset');
      await page.screenshot({ path: join(shots, 'library-screenshots-en.png') });
      await library.getByRole('button', { name: 'Open screenshot Sunset' }).click();
      const viewer = page.getByRole('dialog', { name: 'Screenshot' });
      await viewer.waitFor();
      await page.screenshot({ path: join(shots, 'library-viewer-en.png') });
      await page.keyboard.press('Escape');
      await viewer.waitFor({ state: 'detached' });
    });

    await check('shows the dialogs and the Library in Chinese', async () => {
      await switchLanguage(page, 'zh-CN');
      await page.getByTestId('library-panel').getByRole('tab', { name: /^截图/ }).waitFor();
      await page.screenshot({ path: join(shots, 'library-screenshots-zh.png') });
      await chooseMenu(page, '编辑', '历史记录…');
      await page.getByRole('dialog', { name: '历史记录' }).waitFor();
      await page.screenshot({ path: join(shots, 'dialog-history-zh.png') });
      await page.keyboard.press('Escape');
      await chooseMenu(page, '帮助', '关于 Vorn');
      await page.getByRole('dialog', { name: 'Vorn' }).getByText('版本 0.0.1-alpha-3').waitFor();
      await page.screenshot({ path: join(shots, 'dialog-about-zh.png') });
      await page.keyboard.press('Escape');
      const river = page.locator('.palette-category[data-category="world"]');
      await river.click();
      await page.locator('.palette-choice[data-choice="valley"]').click();
      await page.getByRole('alertdialog', { name: '先保存此世界吗？' }).waitFor();
      await page.screenshot({ path: join(shots, 'dialog-save-prompt-zh.png') });
      await page.keyboard.press('Escape');
      await switchLanguage(page, 'en');
      await waitForStatus(page, '2 brush strokes');
    });
  }, { detailLines: 4 });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  for (const c of await dialogChecks()) console.log(`${c.ok ? 'ok  ' : 'FAIL'} dialogs: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
}

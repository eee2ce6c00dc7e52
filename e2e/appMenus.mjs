// The menu bar, the Edit and Properties panels and the smallest window, in headless
// chromium, through the pointer and the keyboard only. Run alone or from run.mjs.
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { appPageChecks, drag, expectEqual, shots, switchLanguage, waitForStatus } from './harness.mjs';

const menuIds = ['file', 'edit', 'view', 'share', 'tools', 'help'];
const topButton = (page, id) => page.locator(`.menu-top[data-menu="${id}"]`);
const openMenu = (page) => page.locator('.menu-list[data-menu]');
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    return element?.dataset.item ?? element?.dataset.opens ?? element?.dataset.menu ?? element?.getAttribute('aria-label') ?? element?.tagName;
  });

/** Waits until the palette strip has held still for five frames (a smooth scroll has ended). */
async function stripSettled(page) {
  await page.evaluate(() => {
    window.stripWatch = { x: -1, frames: 0 };
  });
  await page.waitForFunction(
    () => {
      const x = document.querySelector('.palette-strip').scrollLeft;
      const watch = window.stripWatch;
      watch.frames = x === watch.x ? watch.frames + 1 : 0;
      watch.x = x;
      return watch.frames >= 5;
    },
    null,
    { polling: 'raf' },
  );
}

/**
 * The contrast of each element's text, and of its drawn box, against the panel behind it,
 * as WCAG ratios, from the computed colours (translucent boxes laid over the panel).
 */
function contrasts(page, selectors) {
  return page.evaluate((list) => {
    const panel = [26, 26, 28];
    const channels = (text) => text.match(/[\d.]+/g).map(Number);
    const over = (colour, under) => {
      const [r, g, b, a = 1] = channels(colour);
      return [r, g, b].map((c, i) => c * a + under[i] * (1 - a));
    };
    const luminance = (rgb) => {
      const [r, g, b] = rgb.map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => {
      const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return Math.round(((hi + 0.05) / (lo + 0.05)) * 100) / 100;
    };
    return list.map((selector) => {
      const style = getComputedStyle(document.querySelector(selector));
      const box = over(style.backgroundColor, panel);
      return { text: ratio(over(style.color, box), box), box: ratio(box, panel), ring: style.boxShadow !== 'none' || style.outlineStyle !== 'none' };
    });
  }, selectors);
}

async function surfaceBox(page) {
  return page.locator('[data-testid="painting-surface"]').boundingBox();
}

export async function appMenusChecks() {
  return appPageChecks(async ({ page, check }) => {
    await check('opens every menu by mouse, pointing moves between them, a press outside closes', async () => {
      for (const [index, id] of menuIds.entries()) {
        if (index === 0) await topButton(page, id).click();
        else await topButton(page, id).hover();
        expectEqual(await openMenu(page).getAttribute('data-menu'), id, 'open menu');
        await page.screenshot({ path: join(shots, `menu-${id}-en.png`), clip: { x: 0, y: 0, width: 640, height: 340 } });
      }
      await topButton(page, 'help').click();
      expectEqual(await openMenu(page).count(), 0, 'closed by its button');
      await topButton(page, 'view').click();
      await page.locator('[data-opens="palette"]').hover();
      await page.locator('.menu-list[data-submenu="palette"]').waitFor();
      await page.screenshot({ path: join(shots, 'menu-view-palette-en.png'), clip: { x: 0, y: 0, width: 640, height: 400 } });
      await page.mouse.click(900, 500);
      expectEqual(await openMenu(page).count(), 0, 'closed by a press outside');
      await waitForStatus(page, 'Canvas ready.');
    });

    await check('on a slowed page runs the item the pointer is released over, wherever the press landed', async () => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 10 });
      try {
        await topButton(page, 'edit').click();
        const settings = await page.locator('[data-item="settings"]').boundingBox();
        const history = await page.locator('[data-item="history"]').boundingBox();
        await page.mouse.move(settings.x + 20, settings.y + settings.height / 2);
        await page.mouse.down();
        await page.mouse.move(history.x + 20, history.y + history.height / 2, { steps: 4 });
        await page.mouse.up();
        await page.getByRole('dialog', { name: 'History' }).waitFor({ timeout: 5000 });
        expectEqual(await openMenu(page).count(), 0, 'menu closed');
        await page.keyboard.press('Escape');
        await page.getByRole('dialog', { name: 'History' }).waitFor({ state: 'detached' });
      } finally {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await cdp.detach();
      }
    });

    await check('marks the menu item with keyboard focus and the pressed colour buttons plainly, in both languages', async () => {
      for (const language of ['en', 'zh-CN']) {
        if (language !== 'en') await switchLanguage(page, language);
        await topButton(page, 'edit').focus();
        await page.keyboard.press('ArrowDown');
        const focusedItem = await focused(page);
        expectEqual(focusedItem, 'history', 'first enabled item of an empty world');
        const [mark, plain] = await contrasts(page, [`[data-item="${focusedItem}"]`, '[data-item="settings"]']);
        if (!(mark.box >= 1.5 && mark.ring && plain.box < 1.1)) throw new Error(`focus mark ${JSON.stringify({ mark, plain })}`);
        await page.screenshot({ path: join(shots, `menu-edit-focus-${language}.png`), clip: { x: 0, y: 0, width: 420, height: 260 } });
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await page.locator('.palette-category[data-category="colour"]').click();
        const [pressed, other, checked, unchecked] = await contrasts(page, [
          '.palette-segments button[aria-pressed="true"]',
          '.palette-segments button[aria-pressed="false"]',
          '.palette-segments button[aria-checked="true"]',
          '.palette-segments button[aria-checked="false"]',
        ]);
        for (const [on, off] of [[pressed, other], [checked, unchecked]]) {
          // the pressed one has a ringed box and brighter text than the others
          if (!(on.ring && !off.ring && on.text >= 10 && on.text - off.text >= 3)) throw new Error(`pressed ${JSON.stringify({ on, off })}`);
        }
        const tray = await page.locator('.palette-tray').boundingBox();
        await page.screenshot({ path: join(shots, `palette-colour-pressed-${language}.png`), clip: tray });
        await page.locator('.palette-category[data-category="colour"]').click();
      }
      await switchLanguage(page, 'en');
    });

    await check('walks every menu by keyboard: Down opens, Left and Right wrap, Escape returns to the bar', async () => {
      await page.reload();
      await waitForStatus(page, 'Canvas ready.');
      await page.keyboard.press('Tab');
      expectEqual(await focused(page), 'file', 'first focus');
      await page.keyboard.press('ArrowDown');
      expectEqual(await focused(page), 'new-world', 'first item of File');
      await page.keyboard.press('ArrowUp');
      expectEqual(await focused(page), 'export', 'Up wraps to the last item');
      const where = async () => [await openMenu(page).getAttribute('data-menu'), await focused(page)];
      const seen = [];
      for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) {
        await page.keyboard.press(key);
        seen.push(await where());
      }
      // Right on a submenu trigger opens the submenu; inside it Right is swallowed and Left closes it.
      expectEqual(seen, [['edit', 'history'], ['view', 'panels'], ['view', 'panel-edit'], ['view', 'panel-edit'], ['view', 'panels']], 'Right');
      seen.length = 0;
      for (let i = 0; i < 6; i += 1) {
        await page.keyboard.press('ArrowLeft');
        seen.push(await where());
      }
      expectEqual(
        seen,
        [['edit', 'history'], ['file', 'new-world'], ['help', 'manual'], ['tools', 'screenshot'], ['share', 'together'], ['view', 'panels']],
        'Left through every menu and its first enabled item',
      );
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      expectEqual(await where(), ['file', 'new-world'], 'back on File');
      await page.keyboard.press('Escape');
      expectEqual([await openMenu(page).count(), await focused(page)], [0, 'file'], 'closed, focus on File');
      await page.keyboard.press('ArrowLeft');
      expectEqual(await focused(page), 'help', 'Left wraps along the bar');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      expectEqual(await focused(page), 'view', 'Right along the bar');
    });

    await check('opens the Edit panel from View > Panels by keyboard', async () => {
      await page.keyboard.press('ArrowDown');
      expectEqual(await focused(page), 'panels', 'Panels trigger');
      await page.keyboard.press('ArrowRight');
      expectEqual(await focused(page), 'panel-edit', 'first item of Panels');
      await page.screenshot({ path: join(shots, 'menu-view-panels-en.png'), clip: { x: 0, y: 0, width: 640, height: 340 } });
      await page.keyboard.press('ArrowLeft');
      expectEqual(await focused(page), 'panels', 'Left closes the submenu');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
      await page.locator('.floating-panel[data-panel="edit"]').waitFor();
      expectEqual(await focused(page), 'view', 'focus back on View');
      expectEqual(await page.evaluate(() => localStorage.getItem('vorn.edit')), 'open', 'remembered open');
    });

    const editPanel = page.locator('.floating-panel[data-panel="edit"]');
    const tool = (name) => editPanel.getByRole('button', { name, exact: true });

    await check('picks the eraser in the Edit panel and rubs out part of a river', async () => {
      await page.locator('.palette-category[data-category="water"]').click();
      await page.locator('.palette-choice[data-choice="river"]').click();
      const box = await surfaceBox(page);
      const y = box.y + box.height * 0.45;
      await drag(page, { x: box.x + box.width * 0.3, y }, { x: box.x + box.width * 0.7, y }, 24);
      await waitForStatus(page, '1 brush stroke, not saved to a file');
      await tool('Eraser').click();
      await waitForStatus(page, 'Eraser ready. Drag across objects to erase.');
      expectEqual(await tool('Eraser').getAttribute('aria-pressed'), 'true', 'eraser pressed');
      const x = box.x + box.width * 0.5;
      await drag(page, { x, y: y - 60 }, { x, y: y + 60 }, 16);
      const propertiesPanel = page.locator('.floating-panel[data-panel="properties"]');
      const toggleProperties = async () => {
        await topButton(page, 'view').click();
        await page.locator('[data-opens="panels"]').click();
        await page.locator('[data-item="panel-properties"]').click();
      };
      expectEqual(await propertiesPanel.count(), 0, 'Properties panel closed at first');
      await toggleProperties();
      await propertiesPanel.waitFor();
      await page.getByRole('button', { name: 'Undo a historical step' }).click();
      const rows = page.getByRole('menu', { name: 'Undo history' }).getByRole('menuitem');
      await rows.first().waitFor();
      expectEqual(await rows.locator('.panel-step-label').allTextContents(), ['Erase', 'Paint · River'], 'undo list, newest first');
      // the list lies over the Properties panel in their default places and is the one shown there
      const covered = await page.evaluate(() => {
        const list = document.querySelector('.panel-steps');
        const panel = document.querySelector('.floating-panel[data-panel="properties"]').getBoundingClientRect();
        const box = list.getBoundingClientRect();
        const y = Math.max(box.top, panel.top) + 4;
        const x = box.left + box.width / 2;
        return { overlaps: y < Math.min(box.bottom, panel.bottom), onTop: list.contains(document.elementFromPoint(x, y)) };
      });
      expectEqual(covered, { overlaps: true, onTop: true }, 'undo list over the Properties panel');
      await page.keyboard.press('Escape');
      await toggleProperties();
      await propertiesPanel.waitFor({ state: 'detached' });
      await page.getByRole('button', { name: 'Undo a historical step' }).click();
      await rows.first().waitFor();
      await page.screenshot({ path: join(shots, 'panel-edit-undo-list-en.png') });
      await page.keyboard.press('Escape');
      expectEqual(await rows.count(), 0, 'list closed');
      expectEqual(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Undo', 'focus on Undo');
    });

    await check('pauses the world, moves the view and centres it again', async () => {
      await tool('Pause world').click();
      await waitForStatus(page, 'World paused. Editing is available. Resume from Edit when ready.');
      expectEqual(await tool('Resume world').getAttribute('aria-pressed'), 'true', 'resume pressed');
      expectEqual(await tool('Centre view').isDisabled(), true, 'centre disabled before panning');
      await tool('Move view').click();
      await waitForStatus(page, 'Move ready. Drag left or right to bring offscreen artwork into view.');
      const box = await surfaceBox(page);
      await drag(page, { x: box.x + box.width * 0.6, y: box.y + box.height * 0.5 }, { x: box.x + box.width * 0.3, y: box.y + box.height * 0.5 });
      await page.waitForFunction(() => !document.querySelector('.floating-panel[data-panel="edit"] [aria-label="Centre view"]').disabled);
      await page.screenshot({ path: join(shots, 'panel-edit-moved-view-en.png') });
      await tool('Centre view').click();
      await page.waitForFunction(() => document.querySelector('.floating-panel[data-panel="edit"] [aria-label="Centre view"]').disabled);
      await tool('Resume world').click();
      await page.waitForFunction(() => !document.querySelector('[data-testid="status"]').textContent.includes('World paused'));
    });

    await check('changes the brush size and opacity in the Properties panel', async () => {
      await topButton(page, 'view').click();
      await page.locator('[data-opens="panels"]').hover();
      await page.locator('[data-item="panel-properties"]').click();
      const properties = page.locator('.floating-panel[data-panel="properties"]');
      await page.locator('.palette-category[data-category="water"]').click();
      await page.locator('.palette-choice[data-choice="river"]').click();
      expectEqual(await properties.getByTestId('properties-tool').textContent(), 'River', 'tool');
      const size = properties.getByRole('slider', { name: 'Brush size' });
      const opacity = properties.getByRole('slider', { name: 'Opacity' });
      await size.focus();
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      await opacity.focus();
      for (let i = 0; i < 10; i += 1) await page.keyboard.press('ArrowLeft');
      expectEqual(await properties.locator('output').allTextContents(), ['110%', '90%'], 'shown values');
      await page.screenshot({ path: join(shots, 'panel-properties-en.png') });
      await tool('Eraser').click();
      expectEqual(await properties.getByTestId('properties-tool').textContent(), 'Eraser', 'eraser tool');
      expectEqual(await properties.getByRole('slider').count(), 1, 'the eraser has the size slider only');
    });

    await check('moves the Edit panel and finds it there after a restart', async () => {
      const before = await editPanel.boundingBox();
      await drag(page, { x: before.x + 30, y: before.y + 8 }, { x: before.x + 330, y: before.y + 208 });
      const moved = await editPanel.boundingBox();
      expectEqual([moved.x - before.x, moved.y - before.y], [300, 200], 'moved by the drag');
      await page.reload();
      await waitForStatus(page, 'Canvas ready.');
      expectEqual(await editPanel.boundingBox(), moved, 'place after the restart');
    });

    await check('at 480 by 480 the palette strip shows where categories lie beyond its edges and reaches them all', async () => {
      await page.setViewportSize({ width: 480, height: 480 });
      const frame = page.locator('.palette-strip-frame');
      const more = (side) => page.getByRole('button', { name: `More tools to the ${side}` });
      await more('right').waitFor();
      expectEqual(await more('left').count(), 0, 'a left sign at the start');
      await page.screenshot({ path: join(shots, 'palette-480-start-en.png') });
      // The pointer: the right sign pages on until the last category shows, then the left sign is there.
      const last = page.locator('.palette-category').last();
      const scrolled = () => page.locator('.palette-strip').evaluate((strip) => strip.scrollLeft);
      for (let i = 0; i < 12 && (await more('right').count()) > 0; i += 1) {
        const before = await scrolled();
        await more('right').click();
        await page.waitForFunction((x) => document.querySelector('.palette-strip').scrollLeft > x, before);
        await stripSettled(page);
      }
      await page.waitForFunction(() => !document.querySelector('.palette-more-after'));
      await more('left').waitFor();
      await page.screenshot({ path: join(shots, 'palette-480-end-en.png') });
      const inside = async (locator) => {
        const [box, strip] = [await locator.boundingBox(), await frame.boundingBox()];
        return box.x >= strip.x && box.x + box.width <= strip.x + strip.width;
      };
      expectEqual(await inside(last), true, 'the last category in sight at the end');
      await last.click();
      await page.locator(`#choices-${await last.getAttribute('data-category')}`).waitFor();
      await page.keyboard.press('Escape');
      // The keyboard: from the last category back to the first, Shift+Tab brings each into
      // sight clear of the signs, with its focus ring unclipped.
      const focusedCategory = () =>
        page.evaluate(() => {
          const button = document.activeElement;
          if (!button?.classList.contains('palette-category')) return { id: button?.getAttribute('aria-label') };
          const ring = 3;
          const box = button.getBoundingClientRect();
          const clip = button.closest('.palette-strip').getBoundingClientRect();
          const signs = [...document.querySelectorAll('.palette-more')].map((sign) => sign.getBoundingClientRect());
          const clear = signs.every((sign) => box.right <= sign.left || box.left >= sign.right);
          const ringInside = box.left - ring >= clip.left && box.right + ring <= clip.right && box.top - ring >= clip.top && box.bottom + ring <= clip.bottom;
          return { id: button.dataset.category, category: true, clear, ringInside };
        });
      const seen = [];
      for (let i = 0; i < 40; i += 1) {
        let where = await focusedCategory();
        if (!where.category) break;
        // The strip scrolls the focused button clear of the signs in the frame after the focus.
        const settled = await page
          .waitForFunction(
            () => {
              const button = document.activeElement;
              const box = button.getBoundingClientRect();
              const clip = button.closest('.palette-strip').getBoundingClientRect();
              const signs = [...document.querySelectorAll('.palette-more')].map((sign) => sign.getBoundingClientRect());
              return signs.every((sign) => box.right <= sign.left || box.left >= sign.right) && box.left - 3 >= clip.left && box.right + 3 <= clip.right;
            },
            null,
            { timeout: 10000, polling: 'raf' },
          )
          .then(() => true, () => false);
        where = await focusedCategory();
        if (!settled || !where.clear || !where.ringInside) throw new Error(`${where.id}: ${JSON.stringify(where)}`);
        seen.unshift(where.id);
        await page.keyboard.press('Shift+Tab');
        await page.waitForFunction((id) => document.activeElement?.dataset.category !== id, where.id);
      }
      expectEqual(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Choose what the palette shows', 'past the first category');
      await page.waitForFunction(() => !document.querySelector('.palette-more-before'));
      expectEqual(seen, await page.locator('.palette-category').evaluateAll((all) => all.map((b) => b.dataset.category)), 'categories reached by the keyboard');
      await page.screenshot({ path: join(shots, 'palette-480-focus-en.png') });
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.waitForFunction(() => !document.querySelector('.palette-more'));
    });

    await check('shows every menu and both panels in Chinese', async () => {
      // Both panels are open since the checks above; the language is chosen in Settings.
      await switchLanguage(page, 'zh-CN');
      await waitForStatus(page, '画布已就绪');
      const labels = [];
      for (const id of menuIds) {
        await topButton(page, id).click();
        labels.push(await openMenu(page).getAttribute('aria-label'));
        await page.screenshot({ path: join(shots, `menu-${id}-zh.png`), clip: { x: 0, y: 0, width: 640, height: 340 } });
        await page.keyboard.press('Escape');
      }
      expectEqual(labels, ['文件', '编辑', '视图', '共享', '工具', '帮助'], 'menu titles');
      await page.screenshot({ path: join(shots, 'panels-zh.png') });
      await switchLanguage(page, 'en');
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  for (const c of await appMenusChecks()) console.log(`${c.ok ? 'ok  ' : 'FAIL'} appMenus: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
}

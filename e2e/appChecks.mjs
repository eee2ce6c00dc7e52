// The window as a new user meets it, in headless chromium: palette, painting, worlds,
// languages, the configure tray and search. Run alone or from run.mjs.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { appPageChecks, expectEqual, paintWave, shots, switchLanguage, waitForNotice, waitForStatus, watchNotices } from './harness.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));

const categoryButton = (page, id) => page.locator(`.palette-category[data-category="${id}"]`);
const shownChoices = (page) => page.locator('.palette-tray .palette-choice').evaluateAll((all) => all.map((b) => b.dataset.choice));

/** The characters of the interface's Chinese texts that no Latin font has. */
function chineseCharacters() {
  const table = readFileSync(join(root, 'frontend/i18n/simplifiedChineseTexts.ts'), 'utf8');
  return [...new Set([...table].filter((char) => char.codePointAt(0) >= 0x2e80))].join('');
}

/** A fontconfig that sees only the DejaVu fonts: no Chinese font but the one the page ships. */
function latinOnlyFonts(dir) {
  const file = join(dir, 'fonts.conf');
  writeFileSync(
    file,
    `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${join(dir, 'cache')}</cachedir></fontconfig>`,
  );
  return file;
}

/**
 * Draws each character in the font of an element and counts those drawn as the missing-glyph
 * box, that is, like a code point that no font has.
 */
function missingGlyphs(page, selector, characters) {
  return page.evaluate(
    async ({ selector, characters }) => {
      const element = document.querySelector(selector);
      const font = `32px ${getComputedStyle(element).fontFamily}`;
      await document.fonts.load(font, characters);
      const canvas = document.createElement('canvas');
      canvas.width = 48;
      canvas.height = 48;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      const picture = (char) => {
        context.clearRect(0, 0, 48, 48);
        context.font = font;
        context.textBaseline = 'top';
        context.fillText(char, 4, 4);
        return context.getImageData(0, 0, 48, 48).data.join(',');
      };
      // Two code points without a glyph anywhere draw the same box, or this cannot judge.
      const box = picture('\u{2FFFD}');
      const judged = picture('\u{2FFFC}') === box;
      const boxes = [...characters].filter((char) => picture(char) === box);
      return { judged, boxes: boxes.join(''), font };
    },
    { selector, characters },
  );
}

export async function appChecks() {
  const fonts = mkdtempSync(join(tmpdir(), 'vorn-fonts-'));
  try {
    return await appPageChecks(async ({ page, check }) => {
      await check('opens ready to paint in the Floating Island', async () => {
        await waitForStatus(page, 'Canvas ready. Choose something from the palette to paint with.');
        expectEqual(await page.title(), 'Vorn — a painting playground', 'title');
        expectEqual(await categoryButton(page, 'world').getAttribute('aria-label'), 'Worlds: Floating Island', 'worlds button');
      });

      await check('picks River from the palette and paints it', async () => {
        await categoryButton(page, 'water').click();
        await page.locator('#choices-water').waitFor();
        await page.screenshot({ path: join(shots, 'window-palette-en.png') });
        await page.locator('.palette-choice[data-choice="river"]').click();
        expectEqual(await page.locator('#choices-water').count(), 0, 'tray closed');
        expectEqual(await categoryButton(page, 'water').getAttribute('aria-label'), 'Waters: River', 'waters button');
        expectEqual(await categoryButton(page, 'water').getAttribute('aria-pressed'), 'true', 'waters pressed');
        await page.locator('[data-testid="brush-cursor"]').waitFor({ state: 'attached' });
        await paintWave(page);
        await waitForStatus(page, '1 brush stroke, not saved to a file');
      });

      await check('keeps the brush cursor after a stroke and hides it off the canvas', async () => {
        const cursorOpacity = () => page.locator('[data-testid="brush-cursor"]').evaluate((c) => getComputedStyle(c).opacity);
        // The desktop's engine sends a leave when a stroke releases the pointer capture,
        // with the pointer still over the canvas; this page does the same.
        await page.evaluate(() => {
          const host = document.querySelector('[data-testid="painting-surface"]');
          host.addEventListener('lostpointercapture', (event) => {
            host.dispatchEvent(new PointerEvent('pointerleave', { clientX: event.clientX, clientY: event.clientY, pointerId: event.pointerId }));
          });
        });
        await paintWave(page);
        await waitForStatus(page, '2 brush strokes, not saved to a file');
        expectEqual(await cursorOpacity(), '1', 'brush cursor after the stroke');
        expectEqual(await page.locator('[data-testid="painting-surface"]').evaluate((h) => getComputedStyle(h).cursor), 'none', 'system cursor over the canvas');
        await categoryButton(page, 'water').hover();
        await page.waitForFunction(() => getComputedStyle(document.querySelector('[data-testid="brush-cursor"]')).opacity === '0', null, { timeout: 20000 });
        await page.keyboard.press('Control+z');
        await waitForStatus(page, '1 brush stroke, not saved to a file');
      });

      await check('lists thirteen worlds and starts a new one from Valley, then Meadow, asking first', async () => {
        await categoryButton(page, 'world').click();
        const worlds = await shownChoices(page);
        if (worlds.length !== 13 || worlds.includes('island')) throw new Error(`worlds: ${worlds.join(', ')}`);
        await page.locator('.palette-choice[data-choice="valley"]').click();
        const prompt = page.getByRole('alertdialog', { name: 'Save this world first?' });
        await prompt.getByText('Starting a new world will replace this world, and it has changes that have not been saved.').waitFor();
        await page.screenshot({ path: join(shots, 'dialog-save-prompt-en.png') });
        await page.keyboard.press('Escape');
        await prompt.waitFor({ state: 'detached' });
        await waitForStatus(page, '1 brush stroke, not saved to a file');
        await categoryButton(page, 'world').click();
        await page.locator('.palette-choice[data-choice="valley"]').click();
        await watchNotices(page);
        await prompt.getByRole('button', { name: "Don't Save" }).click();
        await waitForNotice(page, 'New world from Valley. Undo brings back the one before.');
        await waitForStatus(page, 'Canvas ready.');
        expectEqual(await categoryButton(page, 'world').getAttribute('aria-label'), 'Worlds: Valley', 'worlds button');
        await categoryButton(page, 'world').click();
        await page.locator('.palette-choice[data-choice="meadow"]').click();
        await waitForNotice(page, 'New world from Meadow. Undo brings back the one before.');
      });

      await check('closes a tray with Escape and gives the focus back to its button', async () => {
        await categoryButton(page, 'plants').click();
        await page.locator('#choices-plants input[type="search"]').waitFor();
        // the river's category stays pressed, but only the open tray's category is lit
        expectEqual(await categoryButton(page, 'water').getAttribute('aria-pressed'), 'true', 'waters pressed');
        const lit = () =>
          page.locator('.palette-category').evaluateAll((all) =>
            all.filter((b) => getComputedStyle(b).backgroundColor !== 'rgba(0, 0, 0, 0)').map((b) => b.dataset.category),
          );
        expectEqual(await lit(), ['plants'], 'lit while the Plants tray is open');
        await page.keyboard.press('Escape');
        await page.mouse.move(4, 300);
        expectEqual(await lit(), ['water'], 'lit once the tray closed');
        expectEqual(await page.locator('#choices-plants').count(), 0, 'tray closed');
        expectEqual(await page.evaluate(() => document.activeElement?.dataset.category), 'plants', 'focus');
      });

      await check('finds Granite by the words stone and gran and chooses it with Enter', async () => {
        await categoryButton(page, 'stone').click();
        await page.locator('#choices-stone input[type="search"]').fill('stone gran');
        expectEqual(await shownChoices(page), ['granite-stone'], 'shown choices');
        await page.keyboard.press('Enter');
        expectEqual(await categoryButton(page, 'stone').getAttribute('aria-label'), 'Stones: Granite', 'stones button');
        await categoryButton(page, 'stone').click();
        await page.locator('#choices-stone input[type="search"]').fill('nothing here');
        await page.getByText('Nothing matches “nothing here”').waitFor();
        await page.keyboard.press('Escape');
      });

      await check('hides Winds and finds them again in the configure tray', async () => {
        const configure = page.getByRole('button', { name: 'Choose what the palette shows' });
        await configure.click();
        await page.locator('#choices-configure input[data-category="wind"]').uncheck();
        await page.keyboard.press('Escape');
        expectEqual(await categoryButton(page, 'wind').count(), 0, 'winds button');
        expectEqual(await page.evaluate(() => localStorage.getItem('vorn.palette.hidden')), '["wind"]', 'stored');
        await page.reload();
        await waitForStatus(page, 'Canvas ready.');
        expectEqual(await categoryButton(page, 'wind').count(), 0, 'winds button after reload');
        await configure.click();
        const group = page.locator('#choices-configure .palette-check-group input');
        expectEqual(await group.evaluate((box) => box.indeterminate), true, 'brushes partly shown');
        await group.click();
        expectEqual(await group.evaluate((box) => box.checked && !box.indeterminate), true, 'brushes all shown');
        await page.keyboard.press('Escape');
        expectEqual(await categoryButton(page, 'wind').count(), 1, 'winds button back');
      });

      await check('switches to Chinese and back', async () => {
        await switchLanguage(page, 'zh-CN');
        await waitForStatus(page, '画布已就绪');
        // Remembered for the next start.
        await page.reload();
        await waitForStatus(page, '画布已就绪');
        expectEqual(await page.evaluate(() => document.documentElement.lang), 'zh-CN', 'page language');
        expectEqual(await categoryButton(page, 'water').getAttribute('aria-label'), '水', 'waters button');
        await categoryButton(page, 'water').click();
        await page.locator('#choices-water').waitFor();
        await page.getByRole('button', { name: '河流' }).waitFor();
        await page.screenshot({ path: join(shots, 'window-palette-zh.png') });
        const glyphs = await missingGlyphs(page, '.palette-choice[data-choice="river"]', chineseCharacters());
        if (!glyphs.judged) throw new Error(`code points without a glyph draw differently in ${glyphs.font}`);
        if (glyphs.boxes) throw new Error(`drawn as the missing-glyph box in ${glyphs.font}: ${glyphs.boxes.slice(0, 40)}`);
        await page.keyboard.press('Escape');
        await switchLanguage(page, 'en');
        await waitForStatus(page, 'Canvas ready.');
        expectEqual(await categoryButton(page, 'water').getAttribute('aria-label'), 'Waters', 'waters button');
      });
    }, { browser: { env: { ...process.env, FONTCONFIG_FILE: latinOnlyFonts(fonts) } } });
  } finally {
    rmSync(fonts, { recursive: true, force: true });
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  for (const c of await appChecks()) console.log(`${c.ok ? 'ok  ' : 'FAIL'} app: ${c.name}${c.ok ? '' : ` ${c.detail}`}`);
}

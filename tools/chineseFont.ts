// The interface's Chinese font: Noto Sans CJK SC (SIL Open Font License), cut at build time
// down to the characters the Chinese table uses, so the program grows by little and shows
// Chinese on machines without any Chinese font.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

const repo = fileURLToPath(new URL('..', import.meta.url));
const tablePath = join(repo, 'frontend/i18n/simplifiedChineseTexts.ts');
/** Installed by scripts/setup.sh with the Debian package fonts-noto-cjk. */
const sourcePath = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc';
/** The collection's faces run JP, KR, SC, TC, HK. */
const simplifiedFace = 2;
const licencePath = '/usr/share/doc/fonts-noto-cjk/copyright';
const cacheDir = join(repo, 'node_modules/.cache/vorn-chinese-font');

export const chineseFontFamily = 'Vorn Chinese';
export const chineseFontFile = 'fonts/VornChinese.woff2';

/** Every character of the table's texts outside Basic Latin and the Latin punctuation. */
export function chineseTableCharacters(tableText: string): string {
  const wanted = new Set<string>();
  for (const char of tableText) if (char.codePointAt(0)! >= 0x2e80) wanted.add(char);
  return [...wanted].sort().join('');
}

function subset(): Buffer {
  if (!existsSync(sourcePath)) {
    throw new Error(`The Chinese interface font needs ${sourcePath}: run scripts/setup.sh (Debian package fonts-noto-cjk)`);
  }
  const characters = chineseTableCharacters(readFileSync(tablePath, 'utf8'));
  const key = createHash('sha256')
    .update(characters)
    .update(String(statSync(sourcePath).mtimeMs))
    .digest('hex')
    .slice(0, 16);
  const out = join(cacheDir, `${key}.woff2`);
  if (!existsSync(out)) {
    mkdirSync(cacheDir, { recursive: true });
    const textFile = join(cacheDir, `${key}.txt`);
    writeFileSync(textFile, characters);
    // Debian's own python, which the package python3-fonttools installs into.
    execFileSync(
      '/usr/bin/python3',
      ['-m', 'fontTools.subset', sourcePath, `--font-number=${simplifiedFace}`, `--text-file=${textFile}`, '--layout-features=*', '--flavor=woff2', `--output-file=${out}`],
      { stdio: ['ignore', 'ignore', 'pipe'] },
    );
  }
  return readFileSync(out);
}

const fontFace = (url: string) => `@font-face { font-family: '${chineseFontFamily}'; src: url('${url}') format('woff2'); font-display: block; }`;

/** Ships the cut font beside the page, with its licence, and declares it in the page's head. */
export function chineseFont(): Plugin {
  let font: Buffer | undefined;
  const load = () => (font ??= subset());
  return {
    name: 'vorn-chinese-font',
    // Unit tests render no page.
    apply: () => !process.env.VITEST,
    buildStart() {
      load();
    },
    configureServer(server) {
      server.middlewares.use(`/${chineseFontFile}`, (_request, response) => {
        response.setHeader('content-type', 'font/woff2');
        response.end(load());
      });
    },
    transformIndexHtml() {
      return [{ tag: 'style', children: fontFace(`/${chineseFontFile}`), injectTo: 'head' }];
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: chineseFontFile, source: load() });
      this.emitFile({ type: 'asset', fileName: 'licenses/NotoSansCJK-OFL.txt', source: readFileSync(licencePath) });
    },
  };
}

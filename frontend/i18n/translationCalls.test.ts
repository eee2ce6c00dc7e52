import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { isTranslated, translationCalls } from './translationCalls';

const frontend = fileURLToPath(new URL('..', import.meta.url));
const skippedFolders = new Set(['node_modules', 'public']);

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return skippedFolders.has(entry.name) ? [] : sourceFiles(path);
    const isSource = /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith('.d.ts');
    return isSource && entry.name !== 'simplifiedChineseTexts.ts' ? [path] : [];
  });
}

describe('reading translation calls', () => {
  it('finds literal texts in both quote styles, templates and across lines', () => {
    const source = [`translate('Saved {{name}}', { name });`, `translate("Don't Save")`, 'translate(`Sure?`)', `translateInContext(`, `  'water',`, `  "Spring",`, `)`].join('\n');
    expect(translationCalls(source)).toEqual([
      { text: 'Saved {{name}}', line: 1 },
      { text: "Don't Save", line: 2 },
      { text: 'Sure?', line: 3 },
      { text: 'Spring', context: 'water', line: 4 },
    ]);
  });

  it('reads escapes inside literals', () => {
    expect(translationCalls(String.raw`translate('\"{{id}}\" isn\'t a user ID.', { id })`)).toEqual([{ text: `"{{id}}" isn't a user ID.`, line: 1 }]);
    expect(translationCalls(String.raw`translate("Caf\u00e9 \x41\u{1F600}")`)[0]?.text).toBe('Café A😀');
  });

  it('skips texts that are not one literal', () => {
    const source = [
      'translate(text)',
      `translate('Saved ' + name)`,
      'translate(`Saved ${name}`)',
      `translateInContext(category.id, choice.label)`,
      `retranslate('Nope')`,
      `translateAll('Nope')`,
    ].join('\n');
    expect(translationCalls(source)).toEqual([]);
  });

  it('takes a context expression as unknown and keeps commas inside it', () => {
    const source = `translateInContext(subcategoryOf(category, choice).id, 'Spring', { a: [1, 2] })`;
    expect(translationCalls(source)).toEqual([{ text: 'Spring', context: null, line: 1 }]);
  });

  it('checks texts and labels against the table', () => {
    expect(isTranslated({ text: 'Settings', line: 1 })).toBe(true);
    expect(isTranslated({ text: 'Spring', line: 1 })).toBe(false);
    expect(isTranslated({ text: 'Spring', context: 'water', line: 1 })).toBe(true);
    expect(isTranslated({ text: 'Spring', context: 'plants', line: 1 })).toBe(false);
    expect(isTranslated({ text: 'Spring', context: null, line: 1 })).toBe(true);
    expect(isTranslated({ text: 'Oak', context: 'tree', line: 1 })).toBe(true);
    expect(isTranslated({ text: 'Moonpool', context: null, line: 1 })).toBe(false);
  });
});

describe('interface texts', () => {
  it('every literal text passed to translate or translateInContext has a Chinese entry', () => {
    const missing = sourceFiles(frontend).flatMap((path) =>
      translationCalls(readFileSync(path, 'utf8'))
        .filter((call) => !isTranslated(call))
        .map((call) => {
          const where = `${relative(frontend, path)}:${call.line}`;
          const context = call.context ? ` (context ${call.context})` : '';
          return `  ${where}: ${JSON.stringify(call.text)}${context}`;
        }),
    );
    if (missing.length > 0) {
      throw new Error(`${missing.length} interface text(s) have no entry in frontend/i18n/simplifiedChineseTexts.ts:\n` + missing.join('\n'));
    }
  });
});

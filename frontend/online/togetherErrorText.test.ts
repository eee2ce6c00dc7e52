// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLanguage, setUpLanguages } from '../i18n';
import { simplifiedChineseTexts } from '../i18n/simplifiedChineseTexts';
import { togetherErrorCodes, togetherErrorTexts } from '../model/togetherErrors';
import { aloneView, sessionNotices } from '../app/sessionNotices';
import { togetherErrorText } from './togetherErrorText';

const chinese = simplifiedChineseTexts as Readonly<Record<string, string>>;

beforeEach(() => {
  localStorage.clear();
  setUpLanguages();
});

afterEach(() => setLanguage('en'));

describe('paint-together error reasons', () => {
  it.each(togetherErrorCodes.map((code) => [code]))('%s has an English and a Chinese text, and is shown in the chosen language', (code) => {
    const english = togetherErrorTexts[code];
    expect(english.trim()).not.toBe('');
    expect(chinese[english]?.trim() ?? '').not.toBe('');
    expect(togetherErrorText(code, english)).toBe(english);
    setLanguage('zh-CN');
    expect(togetherErrorText(code, english)).toBe(chinese[english]);
  });

  it('looks a reason up by its code, not by the text beside it', () => {
    setLanguage('zh-CN');
    expect(togetherErrorText('connection-lost', 'Reworded: the line dropped.')).toBe(chinese[togetherErrorTexts['connection-lost']]);
  });

  it("shows the server's sentence under a code of its own, translated when the table has it", () => {
    setLanguage('zh-CN');
    expect(togetherErrorText('world-full', 'A sentence no table holds.')).toBe('A sentence no table holds.');
    const known = 'That shared world is full.';
    expect(togetherErrorText('world-full', known)).toBe(chinese[known] ?? known);
    expect(togetherErrorText(undefined, '')).toBeUndefined();
  });

  it('the session notice of a reason is its translated text', () => {
    setLanguage('zh-CN');
    const now = { ...aloneView, inSession: false, user: 'mia', host: undefined, error: togetherErrorTexts.removed, errorCode: 'removed' };
    expect(sessionNotices(aloneView, now).notices).toEqual([chinese[togetherErrorTexts.removed]]);
  });
});

// @vitest-environment jsdom
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { setLanguage, setUpLanguages } from '../../i18n/translate';
import type { HistoryEntry } from '../../model/HistoryChange';
import { composePalette } from '../composeCreations';
import { historyStepLabel } from './historyStepLabel';

const catalog = composePalette().categories;

beforeAll(() => setUpLanguages());
afterAll(() => setLanguage('en'));

const step = (kind: HistoryEntry['kind'], choice?: string) => ({ kind, choice });

describe('historyStepLabel', () => {
  it.each<[string, ReturnType<typeof step>, string]>([
    ['an erase', step('erase'), 'Erase'],
    ['a clear', step('clear', 'river'), 'Clear'],
    ['an opened world', step('open-world'), 'Open a World'],
    ['a river stroke', step('stroke', 'river'), 'Paint · River'],
    ['a long bells stroke', step('stroke', 'sound-bells-long'), 'Paint · Bells · Long'],
    ['a stroke of the colour brush', step('stroke', 'colour'), 'Paint · Colour'],
    ['a stroke of an unknown brush', step('stroke', 'moonpool'), 'Paint · moonpool'],
    ['a stroke without a choice', step('stroke'), 'Paint · '],
    ['a metallic colour finish', step('finish', 'colour-d95763-metallic'), 'Repaint · #d95763'],
    ['a matte colour equal to a swatch', step('finish', 'colour-d95763'), 'Repaint · Red'],
    ['a material finish', step('finish', 'gold'), 'Repaint · Gold'],
    ['a mood', step('mood', 'noir'), 'Mood · Noir'],
    ['a new world', step('new-world', 'meadow'), 'New world · Meadow'],
  ])('names %s', (_name, given, label) => {
    expect(historyStepLabel(catalog, given)).toBe(label);
  });

  it('names steps in Chinese, palette labels in their category', () => {
    setLanguage('zh-CN');
    try {
      expect([step('stroke', 'sound-bells-long'), step('new-world', 'meadow'), step('erase')].map((given) => historyStepLabel(catalog, given))).toEqual([
        '绘制 · 铃声 · 长',
        '新世界 · 草甸',
        '擦除',
      ]);
    } finally {
      setLanguage('en');
    }
  });
});

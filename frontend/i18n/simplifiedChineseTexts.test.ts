import { describe, expect, it } from 'vitest';
import { placeholderNames } from './chineseTable';
import { simplifiedChineseTexts } from './simplifiedChineseTexts';

const entries = Object.entries(simplifiedChineseTexts);

const contextLabels: Readonly<Record<string, readonly string[]>> = {
  Bamboo: ['material', 'plants'],
  Bark: ['material', 'wood'],
  Clay: ['ground', 'material'],
  Crystal: ['material', 'tones'],
  Echo: ['effect', 'melodies'],
  Glass: ['material', 'tones'],
  Glow: ['effect'],
  Hazy: ['mood', 'texture'],
  Ice: ['material', 'water'],
  Jade: ['material', 'stone'],
  Lantern: ['lights', 'metal'],
  Marble: ['material', 'stone'],
  Misty: ['mood', 'texture'],
  Neon: ['lights', 'mood'],
  Obsidian: ['material', 'stone'],
  Opal: ['material', 'minerals'],
  Ruby: ['material', 'minerals'],
  Shadow: ['effect', 'material'],
  Shimmer: ['effect'],
  Smoke: ['effect', 'material'],
  Snow: ['material', 'water'],
  Spring: ['mood', 'water'],
  Starlight: ['effect', 'material', 'melodies'],
  Warm: ['mood', 'tones'],
};

describe('Simplified Chinese table', () => {
  it('keeps exactly the placeholders of every key', () => {
    const differing = entries
      .filter(([english, chinese]) => placeholderNames(english).join() !== placeholderNames(chinese).join())
      .map(([english, chinese]) => `${english} → ${chinese}`);
    expect(differing).toEqual([]);
  });

  it('has a non-blank value for every key', () => {
    expect(entries.filter(([, chinese]) => chinese.trim() === '').map(([english]) => english)).toEqual([]);
  });

  it('holds the 47 context entries and no bare entry for their labels', () => {
    const contextKeys = entries.map(([key]) => key).filter((key) => /^[A-Z][a-z]+_[a-z]+$/.test(key));
    const expected = Object.entries(contextLabels).flatMap(([label, contexts]) => contexts.map((context) => `${label}_${context}`));
    expect(contextKeys.sort()).toEqual(expected.sort());
    expect(expected).toHaveLength(47);
    expect(Object.keys(contextLabels).filter((label) => Object.hasOwn(simplifiedChineseTexts, label))).toEqual([]);
  });

  it.each([
    ['1 brush stroke', '1 笔画'],
    ['{{number}} brush strokes', '{{number}} 笔触'],
    ['{{strokes}}, not saved to a file', '{{strokes}}，尚未保存到文件'],
    ['Saved {{name}}', '已保存 {{name}}'],
    ['Save this world first?', '先保存此世界吗？'],
    ['Settings', '设置'],
    ['A bee is foraging', '蜜蜂正在觅食'],
    ['Spring_water', '泉水'],
    ['Spring_mood', '春季'],
    ['Aurora', '极光'],
    ['Screenshot added to the Library. View → Panels → Library shows it.', '已将截图添加到库。前往“面板” → “库”即可查看。'],
  ])('translates %s as given', (english, chinese) => {
    expect(simplifiedChineseTexts[english]).toBe(chinese);
  });

  it('keeps the letters, percentages and the length pattern as they are', () => {
    for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') expect(simplifiedChineseTexts[letter]).toBe(letter);
    for (const text of ['{{size}}%', '{{opacity}}%', '{{level}}%', '{{choice}} · {{length}}', 'mira, kenji']) {
      expect(simplifiedChineseTexts[text]).toBe(text);
    }
  });
});

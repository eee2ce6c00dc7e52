import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readOnlyWhenOn, readOnUnlessOff, readPanelOpen, readSetting, settingKeys, writeSetting } from './settings';

function memoryStorage(entries: Record<string, string> = {}): Storage {
  const map = new Map(Object.entries(entries));
  return {
    get length() {
      return map.size;
    },
    clear: () => map.clear(),
    getItem: (key) => map.get(key) ?? null,
    key: (i) => [...map.keys()][i] ?? null,
    removeItem: (key) => void map.delete(key),
    setItem: (key, value) => void map.set(key, String(value)),
  };
}

const brokenStorage = {
  getItem: () => {
    throw new Error('denied');
  },
  setItem: () => {
    throw new Error('full');
  },
} as unknown as Storage;

describe('settings', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('reads defaults when storage fails, and loses the write without throwing', () => {
    vi.stubGlobal('localStorage', brokenStorage);
    expect(readSetting(settingKeys.library, 'closed')).toBe('closed');
    expect(() => writeSetting(settingKeys.library, 'open')).not.toThrow();
    expect(readOnUnlessOff(settingKeys.textPrediction)).toBe(true);
    expect(readOnlyWhenOn(settingKeys.development)).toBe(false);
  });

  describe('with stored values', () => {
    beforeEach(() =>
      vi.stubGlobal(
        'localStorage',
        memoryStorage({
          'vorn.text-prediction': 'maybe',
          'vorn.capture-watermark': 'off',
          'vorn.development': 'yes',
          'vorn.autoUpdate': 'on',
          'vorn.library': 'open',
          'vorn.edit': 'OPEN',
        }),
      ),
    );

    it.each([
      ['text prediction: anything but off is on', () => readOnUnlessOff(settingKeys.textPrediction), true],
      ['watermark off', () => readOnUnlessOff(settingKeys.captureWatermark), false],
      ['development: only on is on', () => readOnlyWhenOn(settingKeys.development), false],
      ['automatic updates on', () => readOnlyWhenOn(settingKeys.autoUpdate), true],
      ['library open', () => readPanelOpen(settingKeys.library), true],
      ['edit panel: only open is open', () => readPanelOpen(settingKeys.edit), false],
      ['properties missing reads closed', () => readPanelOpen(settingKeys.properties), false],
    ])('%s', (_name, read, expected) => {
      expect(read()).toBe(expected);
    });
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  readOnlyWhenOn, readOnUnlessOff, readPanelOpen, readSetting, readStoredVolume, readVolume, settingKeys, writeSetting, writeVolume,
} from './settings';

function memoryStorage(entries: Record<string, string> = {}): Storage {
  const map = new Map(Object.entries(entries));
  return {
    get length() { return map.size; },
    clear: () => map.clear(),
    getItem: (key) => map.get(key) ?? null,
    key: (i) => [...map.keys()][i] ?? null,
    removeItem: (key) => void map.delete(key),
    setItem: (key, value) => void map.set(key, String(value)),
  };
}

const brokenStorage = {
  getItem: () => { throw new Error('denied'); },
  setItem: () => { throw new Error('full'); },
} as unknown as Storage;

describe('settings', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('reads defaults when storage fails, and loses the write without throwing', () => {
    vi.stubGlobal('localStorage', brokenStorage);
    expect(readSetting(settingKeys.library, 'closed')).toBe('closed');
    expect(() => writeSetting(settingKeys.library, 'open')).not.toThrow();
    expect(readOnUnlessOff(settingKeys.textPrediction)).toBe(true);
    expect(readOnlyWhenOn(settingKeys.development)).toBe(false);
    expect(readStoredVolume()).toBe(50);
  });

  describe('with stored values', () => {
    beforeEach(() => vi.stubGlobal('localStorage', memoryStorage({
      'vorn.text-prediction': 'maybe', 'vorn.capture-watermark': 'off', 'vorn.development': 'yes',
      'vorn.autoUpdate': 'on', 'vorn.library': 'open', 'vorn.edit': 'OPEN',
    })));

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

    it('writes 30 as on and "30", and 0 as off', () => {
      expect(writeVolume(30)).toBe(30);
      expect(localStorage.getItem('vorn.sound')).toBe('on');
      expect(localStorage.getItem('vorn.sound.volume')).toBe('30');
      expect(writeVolume(-4)).toBe(0);
      expect(localStorage.getItem('vorn.sound')).toBe('off');
      expect(readStoredVolume()).toBe(0);
    });
  });

  it.each([
    ['not a number', 'loud', 'on', 50],
    ['empty', '', 'on', 50],
    ['past 100', '140', null, 50],
    ['below 0', '-1', null, 50],
    ['rounded', '42.6', 'on', 43],
    ['sound off wins over 80', '80', 'off', 0],
    ['nothing stored', null, null, 50],
  ])('reads a stored volume that is %s', (_name, volume, sound, expected) => {
    expect(readVolume(volume, sound)).toBe(expected);
  });
});

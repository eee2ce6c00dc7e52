import { describe, expect, it } from 'vitest';
import { clampVolume, readStoredVolume, readVolume, volumeGain, writeVolume } from './volume';

function memoryStorage(entries: Record<string, string> = {}) {
  const map = new Map(Object.entries(entries));
  return { map, getItem: (key: string) => map.get(key) ?? null, setItem: (key: string, value: string) => void map.set(key, value) };
}

const brokenStorage = {
  getItem: (): string | null => {
    throw new Error('denied');
  },
  setItem: (): void => {
    throw new Error('full');
  },
};

describe('volume', () => {
  it.each([
    [42.5, 43],
    [-3, 0],
    [250, 100],
    [Number.NaN, 50],
    [Infinity, 50],
    ['80', 50],
    [undefined, 50],
    [0, 0],
    [100, 100],
  ])('clamps %j to %j', (value, expected) => {
    expect(clampVolume(value)).toBe(expected);
  });

  it.each([
    [0, 0],
    [25, 0.25],
    [50, 1],
    [100, 4],
    [Number.NaN, 1],
  ])('gives volume %j a master gain of %j', (value, gain) => {
    expect(volumeGain(value)).toBe(gain);
  });

  it.each([
    ['empty, sound on', '', 'on', 50],
    ['white space', '  \t', 'on', 50],
    ['80 with sound off', '80', 'off', 0],
    ['past 100', '101', 'on', 50],
    ['not a number', 'loud', 'on', 50],
    ['below 0', '-1', null, 50],
    ['a half rounded up', '7.5', 'on', 8],
    ['rounded', '42.6', 'on', 43],
    ['nothing stored', null, null, 50],
  ])('reads a stored volume that is %s', (_name, text, flag, expected) => {
    expect(readVolume(text, flag)).toBe(expected);
  });

  it('writes both keys from one value, off exactly at 0', () => {
    const storage = memoryStorage();
    expect(writeVolume(30, storage)).toBe(30);
    expect(Object.fromEntries(storage.map)).toEqual({ 'vorn.sound.volume': '30', 'vorn.sound': 'on' });
    expect(writeVolume(-4, storage)).toBe(0);
    expect(Object.fromEntries(storage.map)).toEqual({ 'vorn.sound.volume': '0', 'vorn.sound': 'off' });
    expect(readStoredVolume(storage)).toBe(0);
    expect(readStoredVolume(memoryStorage({ 'vorn.sound.volume': '64' }))).toBe(64);
  });

  it('reads the default and loses the write when storage fails', () => {
    expect(readStoredVolume(brokenStorage)).toBe(50);
    expect(writeVolume(20, brokenStorage)).toBe(20);
  });
});

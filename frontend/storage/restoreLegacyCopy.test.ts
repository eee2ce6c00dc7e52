import { describe, expect, it } from 'vitest';
import { restoreLegacyCopy, type LegacyStorage } from './restoreLegacyCopy';

class Store implements LegacyStorage {
  constructor(
    readonly items: Map<string, string>,
    readonly refuse: { set?: boolean; remove?: boolean } = {},
  ) {}
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    if (this.refuse.set) throw new Error('quota');
    this.items.set(key, value);
  }
  removeItem(key: string) {
    if (this.refuse.remove) throw new Error('refused');
    this.items.delete(key);
  }
}

const keys = ['vorn.painting.v2', 'vorn.vine-study.v1'];
const readable = (value: unknown) => (value as { ok?: boolean }).ok === true;

describe('restoreLegacyCopy', () => {
  it('leaves a readable copy where it is', () => {
    const store = new Store(new Map([['vorn.painting.v2', '{"ok":true}']]));
    expect(restoreLegacyCopy(store, keys, keys[0]!, readable, 7)).toEqual({ restored: true, writeBlocked: false });
    expect([...store.items.keys()]).toEqual(['vorn.painting.v2']);
  });

  it('sets unreadable copies aside, removing only the primary one, and reads the older key next', () => {
    const store = new Store(
      new Map([
        ['vorn.painting.v2', 'not json'],
        ['vorn.vine-study.v1', '{"ok":false}'],
      ]),
    );
    expect(restoreLegacyCopy(store, keys, keys[0]!, readable, 1700000000000)).toEqual({ restored: false, writeBlocked: false });
    expect(Object.fromEntries(store.items)).toEqual({
      'vorn.painting.v2.unreadable.1700000000000': 'not json',
      'vorn.vine-study.v1': '{"ok":false}',
      'vorn.vine-study.v1.unreadable.1700000000000': '{"ok":false}',
    });
    const older = new Store(new Map([['vorn.vine-study.v1', '{"ok":true}']]));
    expect(restoreLegacyCopy(older, keys, keys[0]!, readable, 1).restored).toBe(true);
  });

  it.each([
    ['the copy aside cannot be written', { set: true }],
    ['the primary copy cannot be removed', { remove: true }],
  ])('blocks writing when %s, so the unreadable value is not overwritten', (_why, refuse) => {
    const store = new Store(new Map([['vorn.painting.v2', '{"broken":1}']]), refuse);
    expect(restoreLegacyCopy(store, keys, keys[0]!, readable, 5)).toEqual({ restored: false, writeBlocked: true });
    expect(store.items.get('vorn.painting.v2')).toBe('{"broken":1}');
  });
});

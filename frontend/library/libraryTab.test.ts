import { afterEach, describe, expect, it } from 'vitest';
import { libraryTabKey, readLibraryTab, writeLibraryTab } from './libraryTab';

function useStorage(storage: Partial<Storage> | undefined): void {
  Object.defineProperty(globalThis, 'localStorage', { value: storage, configurable: true });
}

afterEach(() => useStorage(undefined));

describe('the Library tab setting', () => {
  it.each([
    ['a stored tab', 'gifts', 'gifts'],
    ['nothing stored', null, 'worlds'],
    ['an unknown tab', 'music', 'worlds'],
  ])('reads %s', (_, stored, tab) => {
    useStorage({ getItem: (key: string) => (key === libraryTabKey ? stored : null) });
    expect(readLibraryTab()).toBe(tab);
  });

  it('reads "worlds" and loses the write when storage fails', () => {
    const refuse = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    useStorage({ getItem: refuse, setItem: refuse });
    expect(readLibraryTab()).toBe('worlds');
    expect(() => writeLibraryTab('videos')).not.toThrow();
  });

  it('writes the chosen tab', () => {
    const kept = new Map<string, string>();
    useStorage({ getItem: (key: string) => kept.get(key) ?? null, setItem: (key: string, value: string) => void kept.set(key, value) });
    writeLibraryTab('screenshots');
    expect(kept.get('vorn.library.tab')).toBe('screenshots');
    expect(readLibraryTab()).toBe('screenshots');
  });
});

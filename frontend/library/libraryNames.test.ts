import { describe, expect, it } from 'vitest';
import { cleanWorldName, freeWorldName, samePath, sortWorlds, stripWorldExtension, uniqueWorldName, worldNameForSaving, worldNameOfFile } from './libraryNames';

const bytes = (text: string) => new TextEncoder().encode(text).length;

describe('world names', () => {
  it.each([
    ['  What: a ?? day  ', 'What a day'],
    ['Lake\tShore', 'Lake Shore'],
    ['a\\b/c|d<e>f"g*h', 'abcdefgh'],
    ['***', ''],
    ['Bell\u0007 tower\u0000', 'Bell tower'],
    ['..hidden', 'hidden'],
    ['. . dotted', 'dotted'],
    ['Island.', 'Island.'],
  ])('cleans %j to %j', (name, cleaned) => {
    expect(cleanWorldName(name)).toBe(cleaned);
  });

  it('cuts a name of 100 characters to its first 80', () => {
    const name = 'abcdefghij'.repeat(10);
    expect(worldNameForSaving(name)).toBe(name.slice(0, 80));
  });

  it('cuts 80 emoji to whole characters that fit a file name in bytes', () => {
    const name = worldNameForSaving('🌊'.repeat(80));
    expect(bytes(`${name}.vorn`)).toBeLessThanOrEqual(255);
    expect(name).toBe('🌊'.repeat(62));
  });

  it('leaves room for the number of a long numbered name', () => {
    const name = uniqueWorldName('🌊'.repeat(80), []);
    expect(bytes(`${name}.vorn`)).toBeLessThanOrEqual(255);
    expect(name.endsWith(' 1')).toBe(true);
  });

  it.each([
    ['Lake', ['lake 1.vorn', 'Lake 3.VORN'], 'Lake 2'],
    ['Lake', [], 'Lake 1'],
    ['***', [], 'World 1'],
    ['***', ['World 1.vorn', 'world 2.vorn'], 'World 3'],
    ['Lake', ['Lake.vorn', 'Lake 01.vorn'], 'Lake 1'],
  ])('numbers %j among %j as %j', (base, files, name) => {
    expect(uniqueWorldName(base, files)).toBe(name);
  });

  it.each([
    ['Lake', ['River.vorn'], 'Lake'],
    ['lake', ['LAKE.vorn', 'Lake 1.vorn'], 'lake 2'],
    ['', [], 'World'],
  ])('frees %j among %j as %j', (name, files, free) => {
    expect(freeWorldName(name, files)).toBe(free);
  });

  it('strips the extension in any letter case, once', () => {
    expect(stripWorldExtension('Lake.VoRn')).toBe('Lake');
    expect(stripWorldExtension('Lake.vorn.vorn')).toBe('Lake.vorn');
    expect(stripWorldExtension('Lake.json')).toBe('Lake.json');
  });

  it('names a file by its path only', () => {
    expect(worldNameOfFile({ name: 'x', native: '/home/p/Vorn/Worlds/Lake 2.vorn' })).toBe('Lake 2');
    expect(worldNameOfFile({ name: 'Lake.vorn' })).toBeUndefined();
  });

  it('compares paths ignoring case and separators', () => {
    expect(samePath('C:\\Vorn\\Lake.vorn', 'c:/vorn/lake.VORN')).toBe(true);
    expect(samePath('/a/Lake.vorn', '/a/Lake 1.vorn')).toBe(false);
  });

  it('sorts newest first, then names with numbers in numeric order, unknown times last', () => {
    const sorted = sortWorlds([
      { name: 'Lake 10', modified: 5 },
      { name: 'Old', modified: 0 },
      { name: 'Lake 2', modified: 5 },
      { name: 'New', modified: 9 },
    ]);
    expect(sorted.map((w) => w.name)).toEqual(['New', 'Lake 2', 'Lake 10', 'Old']);
  });
});

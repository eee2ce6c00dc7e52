import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import {
  deleteLibraryWorld,
  importLibraryWorld,
  listLibraryFileNames,
  listLibraryWorlds,
  renameLibraryWorld,
  saveLibraryWorldAs,
  saveNewLibraryWorld,
  suggestWorldName,
} from './WorldLibrary';

const worlds = '/home/painter/Vorn/Worlds';
const gifts = `${worlds}/Gifts`;
let disk: MemoryFiles;
let remove: () => void;

beforeEach(() => {
  const fake = installFakeShell();
  disk = new MemoryFiles().install(fake.shell);
  remove = fake.remove;
});
afterEach(() => remove());

describe('new and imported worlds', () => {
  it('numbers every new world and creates the folders', async () => {
    const first = await saveNewLibraryWorld('Island', 'one');
    const second = await saveNewLibraryWorld('island', 'two');
    expect(first).toEqual({ name: 'Island 1.vorn', native: `${worlds}/Island 1.vorn` });
    expect(second?.name).toBe('island 2.vorn');
    expect(disk.text(`${worlds}/island 2.vorn`)).toBe('two');
    expect(disk.folders.has(gifts)).toBe(true);
  });

  it('numbers past names taken in the gifts folder too', async () => {
    disk.put(`${gifts}/Lake 1.vorn`, 'gift');
    expect(await suggestWorldName('Lake')).toBe('Lake 2');
    expect((await saveNewLibraryWorld('Lake', 'x'))?.name).toBe('Lake 2.vorn');
  });

  it('imports under the name while it is free, else numbered', async () => {
    expect((await importLibraryWorld('Lake', 'a'))?.name).toBe('Lake.vorn');
    expect((await importLibraryWorld('LAKE', 'b'))?.name).toBe('LAKE 1.vorn');
    expect((await importLibraryWorld('..:*', 'c'))?.name).toBe('World.vorn');
  });

  it('answers none on a full disk and outside the shell', async () => {
    disk.fullDisk();
    expect(await saveNewLibraryWorld('Lake', 'x')).toBeUndefined();
    remove();
    expect(await importLibraryWorld('Lake', 'x')).toBeUndefined();
    expect(await suggestWorldName('Lake')).toBeUndefined();
  });

  it('lists only world files, the worlds folder first', async () => {
    disk.put(`${worlds}/b.VORN`, '');
    disk.put(`${worlds}/notes.txt`, '');
    disk.put(`${gifts}/a.vorn`, '');
    expect(await listLibraryFileNames()).toEqual(['b.VORN', 'a.vorn']);
  });
});

describe('renaming', () => {
  beforeEach(() => {
    disk.put(`${worlds}/Lake.vorn`, 'lake');
    disk.put(`${worlds}/River.vorn`, 'river');
  });

  it('changes only the letter case of its own name', async () => {
    expect(await renameLibraryWorld(`${worlds}/Lake.vorn`, 'lake')).toEqual({
      status: 'saved',
      file: { name: 'lake.vorn', native: `${worlds}/lake.vorn` },
    });
    expect(disk.namesIn(worlds)).toEqual(['River.vorn', 'lake.vorn']);
  });

  it.each([
    ['another world', 'river'],
    ['a gift', 'Present'],
  ])('answers exists for the name of %s and touches nothing', async (_, name) => {
    disk.put(`${gifts}/Present.vorn`, 'gift');
    expect(await renameLibraryWorld(`${worlds}/Lake.vorn`, name)).toEqual({ status: 'exists' });
    expect(disk.text(`${worlds}/Lake.vorn`)).toBe('lake');
  });

  it('never replaces a file whose name differs from its own only in letter case', async () => {
    disk.put(`${worlds}/lake.vorn`, 'the other lake');
    expect(await renameLibraryWorld(`${worlds}/Lake.vorn`, 'lake')).toEqual({ status: 'exists' });
    expect(disk.text(`${worlds}/lake.vorn`)).toBe('the other lake');
    expect(disk.text(`${worlds}/Lake.vorn`)).toBe('lake');
  });

  it.each([
    ['an empty name', `${worlds}/Lake.vorn`, ' :: '],
    ['a file outside the library', '/home/painter/Lake.vorn', 'Pond'],
  ])('fails for %s', async (_, path, name) => {
    expect(await renameLibraryWorld(path, name)).toEqual({ status: 'failed' });
  });

  it('keeps a gift in the gifts folder and renames under the cleaned name', async () => {
    disk.put(`${gifts}/Present.vorn`, 'gift');
    const outcome = await renameLibraryWorld(`${gifts}/Present.vorn`, '  Big:  present ');
    expect(outcome).toEqual({ status: 'saved', file: { name: 'Big present.vorn', native: `${gifts}/Big present.vorn` } });
  });

  it('fails when the rename is refused and leaves the file', async () => {
    disk.fail((command) => (command === 'rename' ? 'Permission denied' : undefined));
    expect(await renameLibraryWorld(`${worlds}/Lake.vorn`, 'Pond')).toEqual({ status: 'failed' });
    expect(disk.text(`${worlds}/Lake.vorn`)).toBe('lake');
  });
});

describe('Save As', () => {
  const lake = { name: 'Lake.vorn', native: `${worlds}/Lake.vorn` };
  beforeEach(() => disk.put(lake.native, 'old'));

  it('moves the world to its new name with the new text', async () => {
    expect(await saveLibraryWorldAs(lake, 'Pond', 'new')).toEqual({
      status: 'saved',
      file: { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` },
    });
    expect(disk.namesIn(worlds)).toEqual(['Pond.vorn']);
    expect(disk.text(`${worlds}/Pond.vorn`)).toBe('new');
  });

  it.each([
    ['a new name', 'Pond'],
    ['a change of letter case', 'lake'],
    ['its own name', 'Lake'],
  ])('keeps the old file as it was when writing %s fails on a full disk', async (_, name) => {
    disk.fullDisk();
    expect(await saveLibraryWorldAs(lake, name, 'new')).toEqual({ status: 'failed' });
    expect(disk.namesIn(worlds)).toEqual(['Lake.vorn']);
    expect(disk.text(lake.native)).toBe('old');
  });

  it('changes the letter case with the new text', async () => {
    const outcome = await saveLibraryWorldAs(lake, 'lake', 'new');
    expect(outcome.status).toBe('saved');
    expect(disk.namesIn(worlds)).toEqual(['lake.vorn']);
    expect(disk.text(`${worlds}/lake.vorn`)).toBe('new');
  });

  it('answers exists for another world of that name, even one differing only in case', async () => {
    disk.put(`${worlds}/lake.vorn`, 'other');
    disk.put(`${worlds}/River.vorn`, 'river');
    expect(await saveLibraryWorldAs(lake, 'RIVER', 'new')).toEqual({ status: 'exists' });
    expect(await saveLibraryWorldAs(lake, 'lake', 'new')).toEqual({ status: 'exists' });
    expect(await saveLibraryWorldAs(undefined, 'lake', 'new')).toEqual({ status: 'exists' });
    expect(disk.text(`${worlds}/lake.vorn`)).toBe('other');
  });

  it('keeps a gift in the gifts folder', async () => {
    disk.put(`${gifts}/Present.vorn`, 'gift');
    const outcome = await saveLibraryWorldAs({ name: 'Present.vorn', native: `${gifts}/Present.vorn` }, 'Kept', 'new');
    expect(outcome).toEqual({ status: 'saved', file: { name: 'Kept.vorn', native: `${gifts}/Kept.vorn` } });
    expect(disk.namesIn(gifts)).toEqual(['Kept.vorn']);
  });

  it('copies an outside world into the worlds folder and leaves the outside file', async () => {
    disk.put('/home/painter/Desktop/Lake.vorn', 'outside');
    const outcome = await saveLibraryWorldAs({ name: 'Lake.vorn', native: '/home/painter/Desktop/Lake.vorn' }, 'Far', 'new');
    expect(outcome.status).toBe('saved');
    expect(disk.text('/home/painter/Desktop/Lake.vorn')).toBe('outside');
    expect(disk.text(`${worlds}/Far.vorn`)).toBe('new');
  });

  it('is saved even when the old file cannot be removed afterwards', async () => {
    disk.fail((command) => (command === 'remove' ? 'Permission denied' : undefined));
    expect((await saveLibraryWorldAs(lake, 'Pond', 'new')).status).toBe('saved');
    expect(disk.text(`${worlds}/Pond.vorn`)).toBe('new');
  });
});

describe('deleting and listing', () => {
  it('deletes a library world and refuses anything else loudly', async () => {
    disk.put(`${gifts}/Present.vorn`, 'gift');
    disk.put('/home/painter/Lake.vorn', 'outside');
    await deleteLibraryWorld(`${gifts}/Present.vorn`);
    expect(disk.namesIn(gifts)).toEqual([]);
    await expect(deleteLibraryWorld('/home/painter/Lake.vorn')).rejects.toThrow('Not a Library world');
    await expect(deleteLibraryWorld(`${worlds}/Missing.vorn`)).rejects.toThrow();
    remove();
    await expect(deleteLibraryWorld(`${gifts}/Present.vorn`)).rejects.toThrow('Not a Library world');
  });

  it('lists both folders newest first; an unreadable time lists as 0 and sorts last', async () => {
    disk.put(`${worlds}/Lake 10.vorn`, '', 500);
    disk.put(`${worlds}/Lake 2.vorn`, '', 500);
    disk.put(`${worlds}/Broken.vorn`, '', 900);
    disk.put(`${gifts}/Present.vorn`, '', 700);
    disk.fail((command, path) => (command === 'stat' && path.endsWith('Broken.vorn') ? 'Input/output error' : undefined));
    expect(await listLibraryWorlds()).toEqual([
      { name: 'Present', native: `${gifts}/Present.vorn`, modified: 700 },
      { name: 'Lake 2', native: `${worlds}/Lake 2.vorn`, modified: 500 },
      { name: 'Lake 10', native: `${worlds}/Lake 10.vorn`, modified: 500 },
      { name: 'Broken', native: `${worlds}/Broken.vorn`, modified: 0 },
    ]);
  });

  it('answers none when a folder cannot be listed, and outside the shell', async () => {
    const unfail = disk.fail((command) => (command === 'read_dir' ? 'Permission denied' : undefined));
    expect(await listLibraryWorlds()).toBeUndefined();
    unfail();
    remove();
    expect(await listLibraryWorlds()).toBeUndefined();
  });
});

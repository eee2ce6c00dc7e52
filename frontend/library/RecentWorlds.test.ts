import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clock } from '../model/clock';
import type { SharedDatabase } from '../storage/sharedDatabase';
import { installFakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import { createRecentWorlds, fileRefOf, recentDatabase, recentId, type RecentEntry } from './RecentWorlds';

const worlds = '/home/painter/Vorn/Worlds';
let now = 1000;
const world = (n: number) => ({ name: `World ${n}.vorn`, native: `${worlds}/World ${n}.vorn` });
const names = (entries: readonly RecentEntry[]) => entries.map((e) => e.name);

async function storedEntries(): Promise<RecentEntry[]> {
  const db = await recentDatabase().open();
  const entries = await new Promise<RecentEntry[]>((resolve, reject) => {
    const request = db.transaction('files', 'readonly').objectStore('files').getAll();
    request.onsuccess = () => resolve(request.result as RecentEntry[]);
    request.onerror = () => reject(request.error);
  });
  db.close();
  return entries.sort((a, b) => b.openedAt - a.openedAt);
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  now = 1000;
  vi.spyOn(clock, 'now').mockImplementation(() => (now += 10));
});
afterEach(() => vi.restoreAllMocks());

describe('recent worlds', () => {
  it('keeps the last eight of nine opened, newest first, and remembers them for the next run', async () => {
    const recents = createRecentWorlds();
    for (let n = 1; n <= 9; n += 1) void recents.addRecentWorld(world(n));
    const list = await recents.addRecentWorld(world(9));
    expect(names(list)).toEqual([9, 8, 7, 6, 5, 4, 3, 2].map((n) => `World ${n}.vorn`));
    expect(names(await createRecentWorlds().loadRecentWorlds())).toEqual(names(list));
  });

  it('moves a world opened again to the front without repeating it', async () => {
    const recents = createRecentWorlds();
    await recents.addRecentWorld(world(1));
    await recents.addRecentWorld(world(2));
    const list = await recents.addRecentWorld(world(1));
    expect(names(list)).toEqual(['World 1.vorn', 'World 2.vorn']);
    expect(names(await storedEntries())).toEqual(['World 1.vorn', 'World 2.vorn']);
  });

  it('follows a rename in place and forgets a world given away or removed', async () => {
    const recents = createRecentWorlds();
    await recents.addRecentWorld(world(1));
    await recents.addRecentWorld(world(2));
    await recents.addRecentWorld(world(3));
    const before = await recents.loadRecentWorlds();
    const moved = await recents.moveRecentWorld(`${worlds}/world 2.VORN`, { name: 'Lake.vorn', native: `${worlds}/Lake.vorn` });
    expect(moved.map((e) => [e.id, e.openedAt])).toEqual([
      [world(3).native, before[0]!.openedAt],
      [`${worlds}/Lake.vorn`, before[1]!.openedAt],
      [world(1).native, before[2]!.openedAt],
    ]);
    expect(names(await recents.moveRecentWorld(`${worlds}/Lake.vorn`, undefined))).toEqual(['World 3.vorn', 'World 1.vorn']);
    expect(names(await recents.removeRecentWorld(world(3).native))).toEqual(['World 1.vorn']);
  });

  it('gives two browser files of one name one entry', async () => {
    const handle = (name: string) => ({
      name,
      getFile: async () => new File([], name),
      createWritable: async () => ({ write: async () => undefined, close: async () => undefined }),
    });
    const recents = createRecentWorlds();
    await recents.addRecentWorld({ name: 'Lake.vorn', handle: handle('Lake.vorn') });
    const list = await recents.addRecentWorld({ name: 'Lake.vorn', handle: handle('Lake.vorn') });
    expect(list.map((e) => e.id)).toEqual(['handle:Lake.vorn']);
    expect(recentId({ name: 'a', native: '/x/a' })).toBe('/x/a');
    expect(fileRefOf(list[0]!).handle?.name).toBe('Lake.vorn');
  });

  it('never replaces the stored list after its read failed', async () => {
    const recents = createRecentWorlds();
    await recents.addRecentWorld(world(1));
    await recents.addRecentWorld(world(2));
    const real = recentDatabase();
    let opens = 0;
    const flaky: SharedDatabase = { open: () => (opens++ === 0 ? Promise.reject(new Error('disk I/O error')) : real.open()) };
    const failing = createRecentWorlds(flaky);
    expect(await failing.loadRecentWorlds()).toEqual([]);
    expect(names(await failing.addRecentWorld(world(3)))).toEqual(['World 3.vorn']);
    expect(names(await storedEntries())).toEqual(['World 2.vorn', 'World 1.vorn']);
  });

  it('keeps its list for the run when writes fail', async () => {
    const real = recentDatabase();
    const readOnly: SharedDatabase = {
      open: async () => {
        const db = await real.open();
        return new Proxy(db, {
          get: (target, key) =>
            key === 'transaction'
              ? (s: string, mode?: IDBTransactionMode) => {
                  if (mode === 'readwrite') throw new DOMException('The quota has been exceeded', 'QuotaExceededError');
                  return target.transaction(s, mode);
                }
              : Reflect.get(target, key, target),
        });
      },
    };
    const recents = createRecentWorlds(readOnly);
    expect(names(await recents.addRecentWorld(world(1)))).toEqual(['World 1.vorn']);
    expect(names(await recents.loadRecentWorlds())).toEqual(['World 1.vorn']);
    expect(await storedEntries()).toEqual([]);
  });
});

describe('the first run in the desktop shell', () => {
  let remove: () => void;
  let disk: MemoryFiles;
  beforeEach(() => {
    const fake = installFakeShell();
    remove = fake.remove;
    disk = new MemoryFiles().install(fake.shell);
  });
  afterEach(() => remove());

  it('seeds up to eight of the newest library worlds without gifts, and stores them', async () => {
    for (let n = 1; n <= 10; n += 1) disk.put(`${worlds}/World ${n}.vorn`, '', n * 100);
    disk.put(`${worlds}/Gifts/Present.vorn`, '', 5000);
    const list = await createRecentWorlds().loadRecentWorlds();
    expect(names(list)).toEqual([10, 9, 8, 7, 6, 5, 4, 3].map((n) => `World ${n}.vorn`));
    expect(list[0]).toEqual({ id: `${worlds}/World 10.vorn`, name: 'World 10.vorn', native: `${worlds}/World 10.vorn`, openedAt: 1000 });
    expect(names(await storedEntries())).toEqual(names(list));
  });

  it('does not seed over a remembered list, and seeds nothing from an unreadable library', async () => {
    await createRecentWorlds().addRecentWorld(world(1));
    disk.put(`${worlds}/Lake.vorn`, '', 100);
    expect(names(await createRecentWorlds().loadRecentWorlds())).toEqual(['World 1.vorn']);
    globalThis.indexedDB = new IDBFactory();
    disk.fail((command) => (command === 'read_dir' ? 'Permission denied' : undefined));
    expect(await createRecentWorlds().loadRecentWorlds()).toEqual([]);
  });
});

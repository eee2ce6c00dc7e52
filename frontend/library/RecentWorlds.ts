// The last eight world files opened or saved, kept in memory and mirrored to
// IndexedDB "vorn-recent"; changes run one at a time. On the first run in the
// desktop shell an empty list is seeded from the newest library worlds.

import { clock } from '../model/clock';
import { isRecord } from '../model/isRecord';
import { isDesktopShell } from '../platform';
import type { BrowserFileHandle, FileRef } from '../storage/files';
import { requestDone, sharedDatabase, transactionDone, type SharedDatabase } from '../storage/sharedDatabase';
import { samePath } from './libraryNames';
import { createTaskQueue } from './taskQueue';
import { libraryFolderOf, libraryFolders, listLibraryWorlds } from './WorldLibrary';

export const recentDatabaseName = 'vorn-recent';
const storeName = 'files';
export const maxRecentWorlds = 8;

/** One remembered file. */
export interface RecentEntry {
  /** the path, or "handle:" + the name for a browser file handle */
  readonly id: string;
  readonly name: string;
  readonly native?: string;
  readonly handle?: BrowserFileHandle;
  /** ms on the app clock when last opened or saved */
  readonly openedAt: number;
}

export interface RecentWorlds {
  loadRecentWorlds(): Promise<RecentEntry[]>;
  addRecentWorld(file: FileRef): Promise<RecentEntry[]>;
  removeRecentWorld(id: string): Promise<RecentEntry[]>;
  moveRecentWorld(oldPath: string, file: FileRef | undefined): Promise<RecentEntry[]>;
}

export function recentId(file: FileRef): string {
  return file.native ?? `handle:${file.name}`;
}

export function fileRefOf(entry: RecentEntry | FileRef): FileRef {
  return {
    name: entry.name,
    ...(entry.native !== undefined ? { native: entry.native } : {}),
    ...(entry.handle ? { handle: entry.handle } : {}),
  };
}

function entryOf(file: FileRef, openedAt: number): RecentEntry {
  return { id: recentId(file), ...fileRefOf(file), openedAt };
}

function readEntry(value: unknown): RecentEntry | undefined {
  if (!isRecord(value)) return undefined;
  const { id, name, native, handle, openedAt } = value;
  if (typeof id !== 'string' || typeof name !== 'string' || typeof openedAt !== 'number' || !Number.isFinite(openedAt)) return undefined;
  if (native !== undefined && typeof native !== 'string') return undefined;
  return {
    id,
    name,
    openedAt,
    ...(typeof native === 'string' ? { native } : {}),
    ...(isRecord(handle) ? { handle: handle as unknown as BrowserFileHandle } : {}),
  };
}

const newestFirst = (entries: RecentEntry[]) => [...entries].sort((a, b) => b.openedAt - a.openedAt).slice(0, maxRecentWorlds);

function withoutRepeats(entries: readonly RecentEntry[]): RecentEntry[] {
  const seen = new Set<string>();
  return entries.filter((e) => !seen.has(e.id) && seen.add(e.id));
}

export function recentDatabase(): SharedDatabase {
  return sharedDatabase(recentDatabaseName, 1, (db) => {
    if (!db.objectStoreNames.contains(storeName)) db.createObjectStore(storeName, { keyPath: 'id' });
  });
}

/** The library's own worlds (no gifts), newest first, as entries. */
async function seedFromLibrary(): Promise<RecentEntry[]> {
  try {
    const [listed, folders] = await Promise.all([listLibraryWorlds(), libraryFolders()]);
    return (listed ?? [])
      .filter((world) => libraryFolderOf(world.native, folders) === 'worlds')
      .slice(0, maxRecentWorlds)
      .map((world) => ({ id: world.native, name: `${world.name}.vorn`, native: world.native, openedAt: world.modified }));
  } catch {
    return [];
  }
}

/** A list of its own over `database`; the program uses the one below. */
export function createRecentWorlds(database: SharedDatabase = recentDatabase()): RecentWorlds {
  const queue = createTaskQueue();
  let loading: Promise<RecentEntry[]> | undefined;
  let list: RecentEntry[] = [];
  // After a failed read the store may still hold a list: it is never replaced in this run.
  let readFailed = false;

  async function readAll(): Promise<RecentEntry[]> {
    const db = await database.open();
    const values = await requestDone(db.transaction(storeName, 'readonly').objectStore(storeName).getAll());
    return values.flatMap((value) => readEntry(value) ?? []);
  }

  async function write(entries: readonly RecentEntry[]): Promise<void> {
    if (readFailed) return;
    try {
      const db = await database.open();
      const tx = db.transaction(storeName, 'readwrite');
      const store = tx.objectStore(storeName);
      store.clear();
      for (const entry of entries) store.put(entry);
      await transactionDone(tx);
    } catch {
      // The memory list stays right for this run.
    }
  }

  function load(): Promise<RecentEntry[]> {
    loading ??= (async () => {
      let entries: RecentEntry[] = [];
      try {
        entries = newestFirst(await readAll());
      } catch {
        readFailed = true;
      }
      if (entries.length === 0 && isDesktopShell()) {
        entries = await seedFromLibrary();
        if (entries.length > 0) await write(entries);
      }
      list = entries;
      return entries;
    })();
    return loading.then(() => list);
  }

  function change(apply: (entries: readonly RecentEntry[]) => RecentEntry[]): Promise<RecentEntry[]> {
    return queue.run(async () => {
      await load();
      list = apply(list);
      await write(list);
      return list;
    });
  }

  return {
    loadRecentWorlds: load,
    addRecentWorld: (file) =>
      change((entries) => {
        const entry = entryOf(file, clock.now());
        return [entry, ...entries.filter((e) => e.id !== entry.id)].slice(0, maxRecentWorlds);
      }),
    removeRecentWorld: (id) => change((entries) => entries.filter((e) => e.id !== id)),
    moveRecentWorld: (oldPath, file) =>
      change((entries) =>
        withoutRepeats(
          entries.flatMap((e) => {
            if (e.native === undefined || !samePath(e.native, oldPath)) return [e];
            return file ? [entryOf(file, e.openedAt)] : [];
          }),
        ),
      ),
  };
}

const programRecents = createRecentWorlds();

export const { loadRecentWorlds, addRecentWorld, removeRecentWorld, moveRecentWorld } = programRecents;

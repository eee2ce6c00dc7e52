// The library catalogue Vorn/Catalog/catalog.json with its preview images:
// read once per run, kept in memory, changed only through one queue. It is an
// aid: every failure is swallowed and the next sync rebuilds from the files.

import { base64ToBytes } from '../platform/base64';
import { fs, isDesktopShell, path } from '../platform';
import type { WorldEnvelope } from '../model/WorldEnvelope';
import type { FileRef } from '../storage/files';
import {
  catalogIdPattern,
  emptyCatalog,
  isPreviewName,
  isRecordFileName,
  makeRecord,
  notesOfText,
  readCatalogValue,
  recordKey,
  type CatalogRecord,
  type GivenRecord,
  type LibraryCatalog,
  type MadeRecord,
} from './catalogRecords';
import { isUserName } from '../model/localAuthor';
import { lastPathPart } from './libraryNames';
import { syncCatalog, type CatalogPlaces, type LibraryWorld } from './syncCatalog';
import { createTaskQueue } from './taskQueue';
import { childPath, libraryFolderOf, libraryFolders, type LibraryFolder } from './WorldLibrary';

/** "catalog.json" past this is not read, bytes (64 MiB). */
const maxCatalogBytes = 64 * 1024 * 1024;

export interface LibraryCatalogStore {
  readCatalog(): Promise<LibraryCatalog>;
  writeCatalog(catalog: LibraryCatalog): Promise<void>;
  noteWorldSaved(file: FileRef, content: string | WorldEnvelope, replaced?: FileRef): Promise<void>;
  noteWorldDeleted(native: string): Promise<void>;
  noteWorldRenamed(oldNative: string, newNative: string): Promise<void>;
  noteGiftReceived(fileName: string, text: string): Promise<void>;
  noteGiftOpened(file: FileRef): Promise<void>;
  noteGiftGiven(fileName: string, id: string, by: string): Promise<void>;
  forgetGiftGiven(fileName: string): Promise<void>;
  giftsGivenBy(user: string): Promise<{ file: string; id: string }[]>;
  syncLibraryCatalog(): Promise<LibraryWorld[] | undefined>;
  previewUrl(previewFile: string): Promise<string | undefined>;
}

async function catalogPlaces(): Promise<CatalogPlaces> {
  const folder = await path.join(await path.homeDir(), 'Vorn', 'Catalog');
  return { folder, file: await path.join(folder, 'catalog.json'), previews: await path.join(folder, 'previews') };
}

async function readStoredCatalog(file: string): Promise<LibraryCatalog> {
  try {
    if ((await fs.stat(file)).size > maxCatalogBytes) return emptyCatalog;
    // The shell reads text only from world files; the catalogue comes as bytes.
    const text = new TextDecoder('utf-8', { fatal: true }).decode(await fs.readFile(file));
    return readCatalogValue(JSON.parse(text));
  } catch {
    return emptyCatalog;
  }
}

const referencedPreviews = (catalog: LibraryCatalog) => new Set(catalog.worlds.flatMap((r) => r.preview ?? []));

/** A store of its own; the program uses the one below. */
export function createLibraryCatalog(): LibraryCatalogStore {
  const queue = createTaskQueue();
  let kept: LibraryCatalog | undefined;
  let placesOnce: Promise<CatalogPlaces> | undefined;

  const places = () => {
    placesOnce ??= catalogPlaces();
    placesOnce.catch(() => (placesOnce = undefined));
    return placesOnce;
  };

  async function read(): Promise<LibraryCatalog> {
    kept ??= isDesktopShell() ? await readStoredCatalog((await places()).file) : emptyCatalog;
    return kept;
  }

  async function write(catalog: LibraryCatalog): Promise<void> {
    kept = catalog;
    try {
      const where = await places();
      await fs.mkdir(where.folder, { recursive: true });
      // The shell's write replaces the file atomically (temporary file, then rename).
      await fs.writeTextFile(where.file, JSON.stringify(catalog));
    } catch {
      // Kept in memory; the next change or sync writes it again.
    }
  }

  /** Writes the new catalogue, then deletes the previews only the old one referenced. */
  async function commit(next: LibraryCatalog): Promise<void> {
    const before = referencedPreviews(await read());
    await write(next);
    const after = referencedPreviews(next);
    const previews = (await places()).previews;
    for (const name of before) {
      if (!after.has(name)) await fs.remove(childPath(previews, name)).catch(() => undefined);
    }
  }

  async function storePreview({ record, previewBase64 }: MadeRecord): Promise<CatalogRecord> {
    if (record.preview === undefined) return record;
    try {
      if (previewBase64 === undefined) throw new Error('no preview');
      const bytes = base64ToBytes(previewBase64);
      const previews = (await places()).previews;
      await fs.mkdir(previews, { recursive: true });
      await fs.writeFile(childPath(previews, record.preview), bytes);
      return record;
    } catch {
      const { preview: _dropped, ...withoutPreview } = record;
      return withoutPreview;
    }
  }

  /** Runs a catalogue task in the queue, inside the shell only; failures answer `fallback`. */
  function queued<T>(fallback: T, task: () => Promise<T>): Promise<T> {
    if (!isDesktopShell()) return Promise.resolve(fallback);
    return queue.run(task).catch(() => fallback);
  }

  async function locate(native: string): Promise<{ folder: LibraryFolder; file: string } | undefined> {
    const folder = libraryFolderOf(native, await libraryFolders());
    return folder && { folder, file: lastPathPart(native) };
  }

  async function modifiedOf(native: string): Promise<number> {
    return fs.stat(native).then(
      (info) => info.mtime,
      () => 0,
    );
  }

  /** The catalogue with `record` in place of any record with its key (and `drop`'s). */
  async function putRecord(record: CatalogRecord, drop?: string): Promise<void> {
    const catalog = await read();
    const key = recordKey(record.folder, record.file);
    const worlds = catalog.worlds.filter((r) => {
      const k = recordKey(r.folder, r.file);
      return k !== key && k !== drop;
    });
    await commit({ ...catalog, worlds: [...worlds, record] });
  }

  async function changeWorlds(change: (worlds: readonly CatalogRecord[]) => readonly CatalogRecord[] | undefined): Promise<void> {
    const catalog = await read();
    const worlds = change(catalog.worlds);
    if (worlds) await commit({ ...catalog, worlds });
  }

  async function changeGiven(change: (given: readonly GivenRecord[]) => readonly GivenRecord[]): Promise<void> {
    const catalog = await read();
    await commit({ ...catalog, given: change(catalog.given) });
  }

  const sameKey = (where: { folder: LibraryFolder; file: string }) => (r: CatalogRecord) => r.folder === where.folder && r.file === where.file;

  return {
    readCatalog: () => queued(emptyCatalog, read),
    writeCatalog: (catalog) => queued(undefined, () => write(catalog)),

    noteWorldSaved: (file, content, replaced) =>
      queued(undefined, async () => {
        if (file.native === undefined) return;
        const where = await locate(file.native);
        if (!where || !isRecordFileName(where.file)) return;
        const notes = typeof content === 'string' ? notesOfText(content) : content;
        const made = makeRecord(where.file, where.folder, await modifiedOf(file.native), notes, false);
        const old = replaced?.native === undefined ? undefined : await locate(replaced.native);
        await putRecord(await storePreview(made), old && recordKey(old.folder, old.file));
      }),

    noteWorldDeleted: (native) =>
      queued(undefined, async () => {
        const where = await locate(native);
        if (where) await changeWorlds((worlds) => worlds.filter((r) => !sameKey(where)(r)));
      }),

    noteWorldRenamed: (oldNative, newNative) =>
      queued(undefined, async () => {
        const from = await locate(oldNative);
        const to = await locate(newNative);
        if (!from || !to || !isRecordFileName(to.file)) return;
        await changeWorlds((worlds) => {
          const record = worlds.find(sameKey(from));
          if (!record) return undefined;
          const others = worlds.filter((r) => r !== record && !sameKey(to)(r));
          return [...others, { ...record, file: to.file, folder: to.folder }];
        });
      }),

    noteGiftReceived: (fileName, text) =>
      queued(undefined, async () => {
        if (!isRecordFileName(fileName)) return;
        const native = childPath((await libraryFolders()).gifts, fileName);
        const made = makeRecord(fileName, 'gifts', await modifiedOf(native), notesOfText(text), true);
        await putRecord(await storePreview(made));
      }),

    noteGiftOpened: (file) =>
      queued(undefined, async () => {
        const where = file.native === undefined ? undefined : await locate(file.native);
        if (!where) return;
        await changeWorlds((worlds) => {
          if (!worlds.some((r) => sameKey(where)(r) && r.isNew)) return undefined;
          return worlds.map((r) => (sameKey(where)(r) ? { ...r, isNew: false } : r));
        });
      }),

    noteGiftGiven: (fileName, id, by) =>
      queued(undefined, async () => {
        if (!isRecordFileName(fileName) || !catalogIdPattern.test(id) || (by !== '' && !isUserName(by))) return;
        const lower = fileName.toLowerCase();
        await changeGiven((given) => [...given.filter((g) => g.file.toLowerCase() !== lower), { file: fileName, id, by }]);
      }),

    forgetGiftGiven: (fileName) =>
      queued(undefined, async () => {
        const lower = fileName.toLowerCase();
        await changeGiven((given) => given.filter((g) => g.file.toLowerCase() !== lower));
      }),

    giftsGivenBy: (user) =>
      queued([], async () => {
        const lower = user.toLowerCase();
        return (await read()).given.filter((g) => g.by.toLowerCase() === lower).map(({ file, id }) => ({ file, id }));
      }),

    syncLibraryCatalog: () => queued(undefined, async () => syncCatalog({ places: await places(), read, commit, storePreview })),

    previewUrl: async (previewFile) => {
      if (!isDesktopShell() || !isPreviewName(previewFile)) return undefined;
      try {
        const bytes = await fs.readFile(childPath((await places()).previews, previewFile));
        return URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'image/jpeg' }));
      } catch {
        return undefined;
      }
    },
  };
}

const programCatalog = createLibraryCatalog();

export const {
  readCatalog,
  writeCatalog,
  noteWorldSaved,
  noteWorldDeleted,
  noteWorldRenamed,
  noteGiftReceived,
  noteGiftOpened,
  noteGiftGiven,
  forgetGiftGiven,
  giftsGivenBy,
  syncLibraryCatalog,
  previewUrl,
} = programCatalog;

export type { LibraryWorld } from './syncCatalog';
export { catalogIdPattern } from './catalogRecords';

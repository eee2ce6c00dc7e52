// Brings the catalogue up to date with the library folders, reading again only
// the world files whose modification time changed or whose preview is gone.

import type { GiftInscription } from '../model/WorldEnvelope';
import { fs } from '../platform';
import { makeRecord, isPreviewName, notesOfText, type CatalogRecord, type LibraryCatalog, type MadeRecord } from './catalogRecords';
import { stripWorldExtension } from './libraryNames';
import { childPath, ensureLibraryFolders, worldFilesWithStatus, type LibraryFolder, type WorldFileStatus } from './WorldLibrary';

/** A world file past this is not read by a sync, bytes (32 MiB). */
const maxWorldBytes = 32 * 1024 * 1024;

export interface CatalogPlaces {
  readonly folder: string;
  readonly file: string;
  readonly previews: string;
}

/** What the sync needs of the store. */
export interface CatalogAccess {
  readonly places: CatalogPlaces;
  read(): Promise<LibraryCatalog>;
  commit(next: LibraryCatalog): Promise<void>;
  storePreview(made: MadeRecord): Promise<CatalogRecord>;
}

/** One world of the library as the catalogue knows it. */
export interface LibraryWorld {
  /** file name without ".vorn" */
  readonly name: string;
  readonly native: string;
  /** ms since the epoch; 0 when unknown */
  readonly modified: number;
  readonly id?: string;
  /** ms since the epoch */
  readonly created?: number;
  readonly saved?: number;
  readonly gift?: GiftInscription;
  /** only when true */
  readonly isNew?: true;
  /** the record's preview file name */
  readonly previewFile?: string;
}

async function readWorldText(file: WorldFileStatus): Promise<string | undefined> {
  if (file.size > maxWorldBytes) return undefined;
  return fs.readTextFile(file.native).catch(() => undefined);
}

/** The record of each file: its own exact name first, else one differing only in letter case. */
function matchRecords(files: readonly WorldFileStatus[], records: readonly CatalogRecord[]): Map<WorldFileStatus, CatalogRecord> {
  const unused = new Set(records);
  const matched = new Map<WorldFileStatus, CatalogRecord>();
  for (const file of files) {
    const exact = records.find((r) => unused.has(r) && r.file === file.fileName);
    if (exact) {
      matched.set(file, exact);
      unused.delete(exact);
    }
  }
  for (const file of files) {
    if (matched.has(file)) continue;
    const lower = file.fileName.toLowerCase();
    const other = [...unused].find((r) => r.file.toLowerCase() === lower);
    if (other) {
      matched.set(file, other);
      unused.delete(other);
    }
  }
  return matched;
}

function libraryWorld(record: CatalogRecord, native: string): LibraryWorld {
  return {
    name: stripWorldExtension(record.file),
    native,
    modified: record.modified,
    ...(record.id !== undefined ? { id: record.id } : {}),
    ...(record.created !== undefined ? { created: record.created } : {}),
    ...(record.saved !== undefined ? { saved: record.saved } : {}),
    ...(record.gift ? { gift: record.gift } : {}),
    ...(record.isNew ? { isNew: true as const } : {}),
    ...(record.preview !== undefined ? { previewFile: record.preview } : {}),
  };
}

/** Throws on failure; the caller answers none. */
export async function syncCatalog(store: CatalogAccess): Promise<LibraryWorld[]> {
  const folders = await ensureLibraryFolders();
  const catalog = await store.read();
  const previewFiles = await fs.readDir(store.places.previews).then(
    (entries) => new Set(entries.filter((e) => e.isFile).map((e) => e.name)),
    () => new Set<string>(),
  );
  let changed = false;
  const records: CatalogRecord[] = [];
  const worlds: LibraryWorld[] = [];
  for (const folder of ['worlds', 'gifts'] as const satisfies readonly LibraryFolder[]) {
    const known = catalog.worlds.filter((r) => r.folder === folder);
    const files = await worldFilesWithStatus(folders[folder]);
    const matched = matchRecords(files, known);
    if (matched.size < known.length) changed = true;
    for (const file of files) {
      const old = matched.get(file);
      let record: CatalogRecord;
      if (old && old.modified === file.modified && (old.preview === undefined || previewFiles.has(old.preview))) {
        record = old.file === file.fileName ? old : { ...old, file: file.fileName };
        if (record !== old) changed = true;
      } else {
        const notes = notesOfText(await readWorldText(file));
        record = await store.storePreview(makeRecord(file.fileName, folder, file.modified, notes, old?.isNew === true));
        changed = true;
      }
      records.push(record);
      worlds.push(libraryWorld(record, childPath(folders[folder], file.fileName)));
    }
  }
  const next = { ...catalog, worlds: records };
  if (changed) await store.commit(next);
  const referenced = new Set(records.flatMap((r) => r.preview ?? []));
  for (const name of previewFiles) {
    if (isPreviewName(name) && !referenced.has(name)) await fs.remove(childPath(store.places.previews, name)).catch(() => undefined);
  }
  return worlds;
}

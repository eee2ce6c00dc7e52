// The library folders Vorn/Worlds and Vorn/Worlds/Gifts and the operations on
// their world files, through the shell's file and path services. Outside the
// desktop shell and on failure every operation answers its failure value.

import { fs, isDesktopShell, path } from '../platform';
import type { FileRef } from '../storage/files';
import {
  freeWorldName,
  isWorldFileName,
  lastPathPart,
  parentPath,
  samePath,
  sortWorlds,
  stripWorldExtension,
  uniqueWorldName,
  worldExtension,
  worldNameForSaving,
} from './libraryNames';

export type LibraryFolder = 'worlds' | 'gifts';

export interface LibraryFolders {
  readonly worlds: string;
  readonly gifts: string;
}

/** One world file of a listing. */
export interface LibraryListEntry {
  /** the file name without ".vorn" */
  readonly name: string;
  readonly native: string;
  /** modification time, ms since the epoch; 0 when it cannot be read */
  readonly modified: number;
}

export type SaveOutcome = { readonly status: 'saved'; readonly file: FileRef } | { readonly status: 'exists' | 'failed' };

const failed: SaveOutcome = { status: 'failed' };
const exists: SaveOutcome = { status: 'exists' };

/** A file inside a folder; the shell's paths use "/". */
export function childPath(folder: string, name: string): string {
  return folder.endsWith('/') ? `${folder}${name}` : `${folder}/${name}`;
}

/** The two folders' paths (not created). */
export async function libraryFolders(): Promise<LibraryFolders> {
  const worlds = await path.join(await path.homeDir(), 'Vorn', 'Worlds');
  return { worlds, gifts: await path.join(worlds, 'Gifts') };
}

/** Which library folder holds the file at `native`, or none outside both. */
export function libraryFolderOf(native: string, folders: LibraryFolders): LibraryFolder | undefined {
  const parent = parentPath(native);
  if (samePath(parent, folders.worlds)) return 'worlds';
  if (samePath(parent, folders.gifts)) return 'gifts';
  return undefined;
}

export async function ensureLibraryFolders(): Promise<LibraryFolders> {
  const folders = await libraryFolders();
  await fs.mkdir(folders.gifts, { recursive: true });
  return folders;
}

/** The names of the world files in one folder. */
export async function worldFileNamesIn(folder: string): Promise<string[]> {
  const entries = await fs.readDir(folder);
  return entries.filter((entry) => entry.isFile && isWorldFileName(entry.name)).map((entry) => entry.name);
}

async function namesOfBoth(folders: LibraryFolders): Promise<{ worlds: string[]; gifts: string[] }> {
  return { worlds: await worldFileNamesIn(folders.worlds), gifts: await worldFileNamesIn(folders.gifts) };
}

/** The world file names of both folders, the worlds folder's first. */
export async function listLibraryFileNames(): Promise<string[]> {
  const names = await namesOfBoth(await ensureLibraryFolders());
  return [...names.worlds, ...names.gifts];
}

async function writeNewWorld(text: string, pickName: (fileNames: string[]) => string): Promise<FileRef | undefined> {
  if (!isDesktopShell()) return undefined;
  try {
    const folders = await ensureLibraryFolders();
    const names = await namesOfBoth(folders);
    const name = pickName([...names.worlds, ...names.gifts]) + worldExtension;
    const native = childPath(folders.worlds, name);
    await fs.writeTextFile(native, text);
    return { name, native };
  } catch {
    return undefined;
  }
}

/** Writes a new world under the name numbered so no library file has it. */
export function saveNewLibraryWorld(name: string, text: string): Promise<FileRef | undefined> {
  return writeNewWorld(text, (fileNames) => uniqueWorldName(name, fileNames));
}

/** Writes a copy of an outside world, keeping its name while it is free. */
export function importLibraryWorld(name: string, text: string): Promise<FileRef | undefined> {
  return writeNewWorld(text, (fileNames) => freeWorldName(name, fileNames));
}

export async function suggestWorldName(name: string): Promise<string | undefined> {
  if (!isDesktopShell()) return undefined;
  try {
    return uniqueWorldName(name, await listLibraryFileNames());
  } catch {
    return undefined;
  }
}

/**
 * Whether `target` would take another file's name: any library file with the
 * name ignoring case, unless it is the current file itself; then still a file
 * with exactly the target's name (Linux names differ in case).
 */
async function nameTaken(target: string, current: string | undefined, folders: LibraryFolders): Promise<boolean> {
  const names = await namesOfBoth(folders);
  const wanted = lastPathPart(target);
  if (current === undefined || !samePath(current, target)) {
    const lower = wanted.toLowerCase();
    return [...names.worlds, ...names.gifts].some((name) => name.toLowerCase() === lower);
  }
  if (current === target) return false;
  const sameFolder = libraryFolderOf(target, folders) === 'gifts' ? names.gifts : names.worlds;
  return sameFolder.includes(wanted);
}

function savedAs(native: string): SaveOutcome {
  return { status: 'saved', file: { name: lastPathPart(native), native } };
}

export async function renameLibraryWorld(native: string, newName: string): Promise<SaveOutcome> {
  const name = worldNameForSaving(newName);
  if (name === '' || !isDesktopShell()) return failed;
  try {
    const folders = await ensureLibraryFolders();
    const folder = libraryFolderOf(native, folders);
    if (!folder) return failed;
    const target = childPath(folders[folder], name + worldExtension);
    if (await nameTaken(target, native, folders)) return exists;
    if (target !== native) await fs.rename(native, target);
    return savedAs(target);
  } catch {
    return failed;
  }
}

/** Deletes a library world; anything else, or any use outside the shell, throws. */
export async function deleteLibraryWorld(native: string): Promise<void> {
  if (!isDesktopShell()) throw new Error('Not a Library world');
  const folders = await libraryFolders();
  if (!libraryFolderOf(native, folders)) throw new Error('Not a Library world');
  await fs.remove(native);
}

/**
 * Save As into the library. The text is written before the old file goes,
 * so a failed write leaves the old file as it was: a new name is written
 * and then the old file removed; a change of letter case only is written to
 * the old file and then renamed.
 */
export async function saveLibraryWorldAs(current: FileRef | undefined, newName: string, text: string): Promise<SaveOutcome> {
  const name = worldNameForSaving(newName);
  if (name === '' || !isDesktopShell()) return failed;
  try {
    const folders = await ensureLibraryFolders();
    const oldFolder = current?.native === undefined ? undefined : libraryFolderOf(current.native, folders);
    const old = oldFolder ? current?.native : undefined;
    const target = childPath(folders[oldFolder === 'gifts' ? 'gifts' : 'worlds'], name + worldExtension);
    if (await nameTaken(target, old, folders)) return exists;
    if (old === undefined || old === target) {
      await fs.writeTextFile(target, text);
    } else if (samePath(old, target)) {
      await fs.writeTextFile(old, text);
      await fs.rename(old, target);
    } else {
      await fs.writeTextFile(target, text);
      // The world is saved; a leftover old file is found again by the next listing.
      await fs.remove(old).catch(() => undefined);
    }
    return savedAs(target);
  } catch {
    return failed;
  }
}

/** A world file of a folder with its status; 0 for what cannot be read. */
export interface WorldFileStatus extends LibraryListEntry {
  readonly fileName: string;
  /** bytes */
  readonly size: number;
}

/** The world files of one folder with their modification times and sizes. */
export async function worldFilesWithStatus(folder: string): Promise<WorldFileStatus[]> {
  const names = await worldFileNamesIn(folder);
  return Promise.all(
    names.map(async (fileName) => {
      const native = childPath(folder, fileName);
      const info = await fs.stat(native).catch(() => undefined);
      return { fileName, name: stripWorldExtension(fileName), native, modified: info?.mtime ?? 0, size: info?.size ?? 0 };
    }),
  );
}

async function listFolder(folder: string): Promise<LibraryListEntry[]> {
  return (await worldFilesWithStatus(folder)).map(({ name, native, modified }) => ({ name, native, modified }));
}

/** Both folders' worlds, newest first; none on failure. */
export async function listLibraryWorlds(): Promise<LibraryListEntry[] | undefined> {
  if (!isDesktopShell()) return undefined;
  try {
    const folders = await ensureLibraryFolders();
    return sortWorlds([...(await listFolder(folders.worlds)), ...(await listFolder(folders.gifts))]);
  } catch {
    return undefined;
  }
}

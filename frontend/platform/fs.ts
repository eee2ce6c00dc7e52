// The shell's file commands. Every path must be absolute and inside the
// command's scope (world files anywhere for some, the library folder for the
// rest, or a path just picked in a dialog); a refusal rejects.

import { bytesToBase64, base64ToBytes } from './base64';
import { commands, type DirEntry, type FileInfo } from './commands';
import { hasBytePath, invoke, invokeBytes } from './shell';

const c = commands.fs;

/** Creates or replaces the file with exactly these bytes (as the request body where the shell can). */
export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  if (hasBytePath()) await invokeBytes<null>(c.writeFile, { path }, bytes);
  else await invoke<null>(c.writeFile, { path, data: bytesToBase64(bytes) });
}

/** Writes text as UTF-8. */
export async function writeTextFile(path: string, text: string): Promise<void> {
  await writeFile(path, new TextEncoder().encode(text));
}

/** The whole file decoded as UTF-8 (a file that is not UTF-8 rejects). */
export function readTextFile(path: string): Promise<string> {
  return invoke<string>(c.readTextFile, { path });
}

export async function readFile(path: string): Promise<Uint8Array> {
  if (hasBytePath()) return new Uint8Array(await invokeBytes<ArrayBuffer>(c.readFile, { path }));
  return base64ToBytes(await invoke<string>(c.readFile, { path }));
}

export async function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  await invoke<null>(c.mkdir, { path, recursive: options.recursive ?? false });
}

export function readDir(path: string): Promise<DirEntry[]> {
  return invoke<DirEntry[]>(c.readDir, { path });
}

export function stat(path: string): Promise<FileInfo> {
  return invoke<FileInfo>(c.stat, { path });
}

export async function rename(oldPath: string, newPath: string): Promise<void> {
  await invoke<null>(c.rename, { oldPath, newPath });
}

export async function remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  await invoke<null>(c.remove, { path, recursive: options.recursive ?? false });
}

export function exists(path: string): Promise<boolean> {
  return invoke<boolean>(c.exists, { path });
}

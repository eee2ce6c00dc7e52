// World names and file names of the library folder. Pure.

import type { FileRef } from '../storage/files';

export const worldExtension = '.vorn';
/** Longest world name, in characters (code points). */
export const maxWorldNameChars = 80;
/** Longest file name the file system takes, bytes of UTF-8. */
const maxFileNameBytes = 255;
/** Longest world name in bytes: the file name without ".vorn". */
const maxWorldNameBytes = maxFileNameBytes - worldExtension.length;
/** Room kept after a numbered name's base for " " and up to six digits, bytes. */
const numberRoomBytes = 7;
const fallbackName = 'World';

/** Characters a file name may not hold: the path separators, shell wildcards and the control characters. */
const refusedRun = /[\\/:*?"<>|\u0000-\u0008\u000e-\u001f]+/g;

function cutToBytes(text: string, maxBytes: number): string {
  const encoder = new TextEncoder();
  if (encoder.encode(text).length <= maxBytes) return text;
  let out = '';
  let bytes = 0;
  for (const char of text) {
    const size = encoder.encode(char).length;
    if (bytes + size > maxBytes) break;
    out += char;
    bytes += size;
  }
  return out;
}

/**
 * The one cleaner for every name that enters the library (saving, renaming,
 * importing, gifts): the refused characters removed, white space runs made
 * one blank, leading dots dropped (a hidden file), cut to 80 characters and
 * to what a file name holds in bytes, and trimmed.
 */
export function cleanWorldName(text: string): string {
  const cleaned = text
    .replace(refusedRun, '')
    .replace(/\s+/g, ' ')
    .trim()
    .replace(/^[.\s]+/, '');
  const cut = Array.from(cleaned).slice(0, maxWorldNameChars).join('');
  return cutToBytes(cut, maxWorldNameBytes).trim();
}

/** The name a world is saved, renamed or imported under: the cleaned name. */
export function worldNameForSaving(text: string): string {
  return cleanWorldName(text);
}

/** The name without a final ".vorn" in any letter case. */
export function stripWorldExtension(name: string): string {
  return name.toLowerCase().endsWith(worldExtension) ? name.slice(0, -worldExtension.length) : name;
}

export function isWorldFileName(name: string): boolean {
  return name.toLowerCase().endsWith(worldExtension);
}

function takenNames(fileNames: readonly string[]): Set<string> {
  return new Set(fileNames.map((name) => stripWorldExtension(name).toLowerCase()));
}

/** The cleaned base ("World" when empty) with the smallest number from 1 that no file uses. */
export function uniqueWorldName(base: string, fileNames: readonly string[]): string {
  const stem = cutToBytes(cleanWorldName(base) || fallbackName, maxWorldNameBytes - numberRoomBytes).trim();
  const taken = takenNames(fileNames);
  let number = 1;
  while (taken.has(`${stem} ${number}`.toLowerCase())) number += 1;
  return `${stem} ${number}`;
}

/** The cleaned name ("World" when empty) while no file has it, else the numbered one. */
export function freeWorldName(name: string, fileNames: readonly string[]): string {
  const cleaned = cleanWorldName(name) || fallbackName;
  return takenNames(fileNames).has(cleaned.toLowerCase()) ? uniqueWorldName(cleaned, fileNames) : cleaned;
}

/** The last part of a path, split at "/" and "\". */
export function lastPathPart(path: string): string {
  const parts = path.split(/[\\/]/);
  return parts[parts.length - 1] ?? path;
}

/** The folder part of a path: everything before its last "/" or "\". */
export function parentPath(path: string): string {
  const cut = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return cut < 0 ? '' : path.slice(0, cut);
}

/** The world's name from its file's path, or none without a path. */
export function worldNameOfFile(file: FileRef): string | undefined {
  return file.native === undefined ? undefined : stripWorldExtension(lastPathPart(file.native));
}

/** Paths equal after "\" becomes "/", ignoring letter case. */
export function samePath(a: string, b: string): boolean {
  const plain = (path: string) => path.replace(/\\/g, '/').toLowerCase();
  return plain(a) === plain(b);
}

export interface SortableWorld {
  readonly name: string;
  /** ms since the epoch; 0 when unknown */
  readonly modified: number;
}

const numericOrder = new Intl.Collator('en', { numeric: true });

/** Newest change first; equal times by name, numbers in numeric order. */
export function sortWorlds<T extends SortableWorld>(entries: readonly T[]): T[] {
  return [...entries].sort((a, b) => b.modified - a.modified || numericOrder.compare(a.name, b.name));
}

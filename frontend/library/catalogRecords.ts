// The records of "catalog.json": their shapes, the reader that cleans a stored
// catalogue, and making a record from a world's notes. Pure.

import { isRecord, isNumberIn } from '../model/isRecord';
import { isUserName } from '../model/localAuthor';
import { readEnvelope, readGiftInscription } from '../model/readEnvelope';
import type { GiftInscription, WorldEnvelope } from '../model/WorldEnvelope';
import type { LibraryFolder } from './WorldLibrary';

/** Gift ids and preview ids. */
export const catalogIdPattern = /^[A-Za-z0-9_-]{1,64}$/;
const previewNamePattern = /^[A-Za-z0-9_-]{1,64}\.jpg$/;
const refusedNameCharacters = /[\\/:*?"<>|\u0000-\u001f]/;
const maxFileNameChars = 255;
/** The range of dates, ms either side of the epoch. */
const maxTimeMs = 8.64e15;
/** Records read of each list. */
export const maxCatalogRecords = 100000;

/** What the catalogue keeps of one world file. */
export interface CatalogRecord {
  /** file name with ".vorn" */
  readonly file: string;
  readonly folder: LibraryFolder;
  /** the file's modification time when the record was made, ms; 0 when unknown */
  readonly modified: number;
  /** a received gift not yet opened; true only with `gift` */
  readonly isNew: boolean;
  readonly id?: string;
  /** ms since the epoch */
  readonly created?: number;
  readonly saved?: number;
  readonly zone?: string;
  /** ms */
  readonly worked?: number;
  readonly gift?: GiftInscription;
  /** file name in "previews": the world's id + ".jpg" */
  readonly preview?: string;
}

/** A gift waiting in Outgoing. */
export interface GivenRecord {
  readonly file: string;
  readonly id: string;
  /** the giver's user name; empty when the server had not named the giver yet */
  readonly by: string;
}

export interface LibraryCatalog {
  readonly format: 'vorn-catalog';
  readonly version: 1;
  readonly worlds: readonly CatalogRecord[];
  readonly given: readonly GivenRecord[];
}

export const emptyCatalog: LibraryCatalog = { format: 'vorn-catalog', version: 1, worlds: [], given: [] };

export function isPreviewName(value: unknown): value is string {
  return typeof value === 'string' && previewNamePattern.test(value);
}

/** A world file name the catalogue accepts. */
export function isRecordFileName(value: unknown): value is string {
  if (typeof value !== 'string' || value.length > maxFileNameChars || !value.toLowerCase().endsWith('.vorn')) return false;
  const stem = value.slice(0, -5);
  return stem !== '' && !refusedNameCharacters.test(stem) && !stem.startsWith('.') && stem.trim() === stem;
}

export function isCatalogTime(value: unknown): value is number {
  return isNumberIn(value, -maxTimeMs, maxTimeMs);
}

/** Records are told apart by folder and exact file name (Linux names differ in case). */
export function recordKey(folder: LibraryFolder, file: string): string {
  return `${folder}/${file}`;
}

/** Later records win over earlier ones with the same key; order of first appearance kept. */
function lastOfEach<T>(items: readonly T[], key: (item: T) => string): T[] {
  const byKey = new Map<string, T>();
  for (const item of items) {
    const k = key(item);
    byKey.delete(k);
    byKey.set(k, item);
  }
  return [...byKey.values()];
}

function readRecord(value: unknown): CatalogRecord | undefined {
  if (!isRecord(value) || !isRecordFileName(value.file)) return undefined;
  const { id, zone, worked } = readEnvelope({ id: value.id, zone: value.zone, worked: value.worked });
  const gift = readGiftInscription(value.gift);
  const { created, saved, modified, preview } = value;
  return {
    file: value.file,
    folder: value.folder === 'gifts' ? 'gifts' : 'worlds',
    modified: isCatalogTime(modified) && modified >= 0 ? modified : 0,
    isNew: value.isNew === true && gift !== undefined,
    ...(id !== undefined ? { id } : {}),
    ...(zone !== undefined ? { zone } : {}),
    ...(worked !== undefined ? { worked } : {}),
    ...(isCatalogTime(created) ? { created } : {}),
    ...(isCatalogTime(saved) ? { saved } : {}),
    ...(gift ? { gift } : {}),
    ...(isPreviewName(preview) ? { preview } : {}),
  };
}

function readGiven(value: unknown): GivenRecord | undefined {
  if (!isRecord(value) || !isRecordFileName(value.file)) return undefined;
  const { file, id, by } = value;
  return typeof id === 'string' && catalogIdPattern.test(id) && (by === '' || isUserName(by)) ? { file, id, by } : undefined;
}

function readList<T>(value: unknown, read: (item: unknown) => T | undefined): T[] {
  if (!Array.isArray(value)) return [];
  return value.slice(0, maxCatalogRecords).flatMap((item) => read(item) ?? []);
}

/** The cleaned catalogue of a parsed "catalog.json"; a foreign or other version reads as empty. */
export function readCatalogValue(value: unknown): LibraryCatalog {
  if (!isRecord(value) || value.format !== 'vorn-catalog' || value.version !== 1) return emptyCatalog;
  return {
    ...emptyCatalog,
    worlds: lastOfEach(readList(value.worlds, readRecord), (r) => recordKey(r.folder, r.file)),
    given: lastOfEach(readList(value.given, readGiven), (g) => g.file.toLowerCase()),
  };
}

/** The notes of a world file's text; none when it is not a JSON object. */
export function notesOfText(text: string | undefined): WorldEnvelope {
  if (text === undefined) return {};
  try {
    return readEnvelope(JSON.parse(text));
  } catch {
    return {};
  }
}

function dateMs(text: string | undefined): number | undefined {
  if (text === undefined) return undefined;
  const ms = Date.parse(text);
  return isCatalogTime(ms) ? ms : undefined;
}

export interface MadeRecord {
  readonly record: CatalogRecord;
  /** the preview's base64 JPEG, to be written as `record.preview` */
  readonly previewBase64?: string;
}

/** A record from a world's notes; `asNew` marks a received gift not yet opened. */
export function makeRecord(file: string, folder: LibraryFolder, modified: number, notes: WorldEnvelope, asNew: boolean): MadeRecord {
  const created = dateMs(notes.created);
  const saved = dateMs(notes.saved);
  const previewName = notes.id === undefined ? undefined : `${notes.id}.jpg`;
  const withPreview = notes.preview !== undefined && isPreviewName(previewName);
  const record: CatalogRecord = {
    file,
    folder,
    modified,
    isNew: asNew && notes.gift !== undefined,
    ...(notes.id !== undefined ? { id: notes.id } : {}),
    ...(created !== undefined ? { created } : {}),
    ...(saved !== undefined ? { saved } : {}),
    ...(notes.zone !== undefined ? { zone: notes.zone } : {}),
    ...(notes.worked !== undefined ? { worked: notes.worked } : {}),
    ...(notes.gift ? { gift: notes.gift } : {}),
    ...(withPreview ? { preview: previewName } : {}),
  };
  return withPreview ? { record, previewBase64: notes.preview!.slice(notes.preview!.indexOf(',') + 1) } : { record };
}

import { clock } from '../model/clock';
import type { WorldId } from '../model/worldIds';
import { encodePicture, pictureCanvas, scaledPicture } from './scaledPicture';
export { thumbnailSize } from './scaledPicture';
import { abortOnFailure, requestDone, sharedDatabase, transactionDone } from './sharedDatabase';

export const libraryDatabaseName = 'vorn-library';
const stores = {
  screenshots: 'screenshots',
  screenshotImages: 'screenshot-images',
  videos: 'videos',
  videoFiles: 'video-files',
} as const;

/** Thumbnails are at most this wide, px. */
export const thumbWidthPx = 360;
const thumbQuality = 0.82;
/** A video without a usable poster: 360 by 203, the 16:9 thumbnail of a capture. */
const placeholder = { width: 360, height: 203, colour: '#1a1a1c', quality: 0.8 } as const;

export interface ScreenshotRecord {
  readonly id: string;
  /** ms, app clock */
  readonly takenAt: number;
  /** of the full image, px */
  readonly width: number;
  readonly height: number;
  readonly world: WorldId;
  /** JPEG */
  readonly thumb: Blob;
  readonly name?: string;
}

export interface VideoRecord {
  readonly id: string;
  readonly takenAt: number;
  readonly thumb: Blob;
  readonly mime: string;
  readonly durationMs: number;
  /** of the recording, px */
  readonly width: number;
  readonly height: number;
  readonly world: WorldId;
  readonly name?: string;
}

export interface VideoDetails {
  readonly mime: string;
  readonly durationMs: number;
  readonly width: number;
  readonly height: number;
  readonly world: WorldId;
}

const database = sharedDatabase(libraryDatabaseName, 2, (db) => {
  if (!db.objectStoreNames.contains(stores.screenshots)) db.createObjectStore(stores.screenshots, { keyPath: 'id' });
  if (!db.objectStoreNames.contains(stores.screenshotImages)) db.createObjectStore(stores.screenshotImages);
  if (!db.objectStoreNames.contains(stores.videos)) db.createObjectStore(stores.videos, { keyPath: 'id' });
  if (!db.objectStoreNames.contains(stores.videoFiles)) db.createObjectStore(stores.videoFiles);
});

/** Runs one operation over the stores; resolves with its request's result once the transaction completes. */
async function transact<T>(names: readonly string[], mode: IDBTransactionMode, work: (tx: IDBTransaction) => IDBRequest<T> | undefined): Promise<T | undefined> {
  const db = await database.open();
  const tx = db.transaction(names as string[], mode);
  const done = transactionDone(tx);
  const request = await abortOnFailure(tx, done, () => work(tx));
  const result = request ? requestDone(request) : Promise.resolve(undefined);
  result.catch(() => undefined);
  await done;
  return result;
}

async function thumbnail(image: Blob): Promise<{ thumb: Blob; width: number; height: number }> {
  const { canvas, width, height } = await scaledPicture(image, thumbWidthPx);
  const thumb = await encodePicture(canvas, 'image/jpeg', thumbQuality);
  if (!thumb) throw new Error('Could not make a thumbnail');
  return { thumb, width, height };
}

async function placeholderThumb(): Promise<Blob> {
  const canvas = pictureCanvas(placeholder.width, placeholder.height);
  const context = canvas.getContext('2d') as CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D | null;
  if (!context) throw new Error('Could not make a thumbnail');
  context.fillStyle = placeholder.colour;
  context.fillRect(0, 0, placeholder.width, placeholder.height);
  const thumb = await encodePicture(canvas, 'image/jpeg', placeholder.quality);
  if (!thumb) throw new Error('Could not make a thumbnail');
  return thumb;
}

const newestFirst = <T extends { takenAt: number }>(records: T[]) => records.sort((a, b) => b.takenAt - a.takenAt);

/** A kind of media: its records and, under each record's id, its file. */
interface MediaStores {
  readonly records: string;
  readonly files: string;
}

const screenshotStores: MediaStores = { records: stores.screenshots, files: stores.screenshotImages };
const videoStores: MediaStores = { records: stores.videos, files: stores.videoFiles };

async function putMedia(kind: MediaStores, record: { readonly id: string }, file: Blob): Promise<void> {
  await transact([kind.records, kind.files], 'readwrite', (tx) => {
    tx.objectStore(kind.files).put(file, record.id);
    return tx.objectStore(kind.records).put(record);
  });
}

async function listMedia<T extends { takenAt: number }>(kind: MediaStores): Promise<T[]> {
  const all = await transact<T[]>([kind.records], 'readonly', (tx) => tx.objectStore(kind.records).getAll());
  return newestFirst(all ?? []);
}

function mediaFile(kind: MediaStores, id: string): Promise<Blob | undefined> {
  return transact<Blob | undefined>([kind.files], 'readonly', (tx) => tx.objectStore(kind.files).get(id));
}

async function deleteMedia(kind: MediaStores, id: string): Promise<void> {
  await transact([kind.records, kind.files], 'readwrite', (tx) => {
    tx.objectStore(kind.files).delete(id);
    return tx.objectStore(kind.records).delete(id);
  });
}

export async function addScreenshot(png: Blob, world: WorldId): Promise<ScreenshotRecord> {
  const { thumb, width, height } = await thumbnail(png);
  const record: ScreenshotRecord = { id: globalThis.crypto.randomUUID(), takenAt: clock.now(), width, height, world, thumb };
  await putMedia(screenshotStores, record, png);
  return record;
}

export function listScreenshots(): Promise<ScreenshotRecord[]> {
  return listMedia<ScreenshotRecord>(screenshotStores);
}

export function screenshotImage(id: string): Promise<Blob | undefined> {
  return mediaFile(screenshotStores, id);
}

export function deleteScreenshot(id: string): Promise<void> {
  return deleteMedia(screenshotStores, id);
}

/** Sets the record's name; a missing record aborts and rejects. */
function renameIn(store: string, id: string, name: string): Promise<unknown> {
  return transact([store], 'readwrite', (tx) => {
    const records = tx.objectStore(store);
    const read = records.get(id);
    read.onsuccess = () => {
      const record = read.result as Record<string, unknown> | undefined;
      if (!record) tx.abort();
      else records.put({ ...record, name });
    };
    return undefined;
  });
}

export async function renameScreenshot(id: string, name: string): Promise<void> {
  await renameIn(screenshotStores.records, id, name);
}

export async function addVideo(video: Blob, details: VideoDetails, poster?: Blob): Promise<VideoRecord> {
  let thumb: Blob | undefined;
  if (poster)
    thumb = await thumbnail(poster).then(
      (t) => t.thumb,
      () => undefined,
    );
  thumb ??= await placeholderThumb();
  const record: VideoRecord = {
    id: globalThis.crypto.randomUUID(),
    takenAt: clock.now(),
    thumb,
    mime: details.mime,
    durationMs: details.durationMs,
    width: details.width,
    height: details.height,
    world: details.world,
  };
  await putMedia(videoStores, record, video);
  return record;
}

export function listVideos(): Promise<VideoRecord[]> {
  return listMedia<VideoRecord>(videoStores);
}

export function videoFile(id: string): Promise<Blob | undefined> {
  return mediaFile(videoStores, id);
}

export function deleteVideo(id: string): Promise<void> {
  return deleteMedia(videoStores, id);
}

export async function renameVideo(id: string, name: string): Promise<void> {
  await renameIn(videoStores.records, id, name);
}

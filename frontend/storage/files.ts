import { clock } from '../model/clock';
import { dialog, fs, isDesktopShell } from '../platform';

export type FileKind = 'painting' | 'screenshot' | 'jpeg' | 'webp' | 'webm' | 'mp4';

export interface FileKindInfo {
  /** shown in dialogs */
  readonly label: string;
  /** without the dot */
  readonly extension: string;
  readonly mime: string;
}

export const fileKinds: Readonly<Record<FileKind, FileKindInfo>> = {
  painting: { label: 'Vorn world', extension: 'vorn', mime: 'application/json' },
  screenshot: { label: 'PNG image', extension: 'png', mime: 'image/png' },
  jpeg: { label: 'JPEG image', extension: 'jpg', mime: 'image/jpeg' },
  webp: { label: 'WebP image', extension: 'webp', mime: 'image/webp' },
  webm: { label: 'WebM video', extension: 'webm', mime: 'video/webm' },
  mp4: { label: 'MP4 video', extension: 'mp4', mime: 'video/mp4' },
};

/** The browser's file handle, as far as these operations use it. */
export interface BrowserFileHandle {
  readonly name: string;
  getFile(): Promise<File>;
  createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }>;
  queryPermission?(options: { mode: 'read' | 'readwrite' }): Promise<PermissionState>;
  requestPermission?(options: { mode: 'read' | 'readwrite' }): Promise<PermissionState>;
}

/** A file the program can write back to or read again: a desktop path or a browser handle. */
export interface FileRef {
  readonly name: string;
  readonly native?: string;
  readonly handle?: BrowserFileHandle;
}

/**
 * "downloaded": handed to the browser as a download, which may never reach a
 * disk, so the world stays unsaved.
 */
export interface SaveResult {
  readonly status: 'saved' | 'downloaded' | 'cancelled' | 'failed';
  readonly file?: FileRef;
  readonly kind?: FileKind;
}

export type OpenResult = { readonly status: 'ok'; readonly text: string; readonly file?: FileRef } | { readonly status: 'cancelled' | 'failed' };

/** Object URLs of downloads live this long, ms: the browser has begun the download by then. */
const downloadUrlMs = 10000;

interface PickerType {
  readonly description: string;
  readonly accept: Record<string, string[]>;
}

interface Pickers {
  showSaveFilePicker?(options: { suggestedName: string; types: PickerType[] }): Promise<BrowserFileHandle>;
  showOpenFilePicker?(options: { multiple: boolean; types: PickerType[] }): Promise<BrowserFileHandle[]>;
}

function pickers(): Pickers {
  return globalThis as unknown as Pickers;
}

function pickerType(kind: FileKind): PickerType {
  const info = fileKinds[kind];
  return { description: info.label, accept: { [info.mime]: [`.${info.extension}`] } };
}

function filter(kind: FileKind) {
  const info = fileKinds[kind];
  return { name: info.label, extensions: [info.extension] };
}

function outcome(error: unknown): 'cancelled' | 'failed' {
  return error instanceof Error && error.name === 'AbortError' ? 'cancelled' : 'failed';
}

/** The last non-empty part of a path split at "/" and "\"; the path itself when there is none. */
export function baseName(path: string): string {
  const parts = path.split(/[\\/]/).filter((part) => part !== '');
  return parts[parts.length - 1] ?? path;
}

/** The extension after the last "." of a name (not a leading one), lower case; empty without one. */
export function extensionOf(name: string): string {
  const base = baseName(name);
  const dot = base.lastIndexOf('.');
  return dot > 0 ? base.slice(dot + 1).toLowerCase() : '';
}

/** The name with its extension replaced by the kind's, or the kind's added. */
export function withExtension(name: string, kind: FileKind): string {
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  return `${stem}.${fileKinds[kind].extension}`;
}

/** "vorn-" year-month-day-hourminute "." extension, in local time. */
export function defaultFileName(kind: FileKind, date: Date = clock.date()): string {
  const two = (n: number) => String(n).padStart(2, '0');
  const stamp = `${String(date.getFullYear()).padStart(4, '0')}-${two(date.getMonth() + 1)}-${two(date.getDate())}-${two(date.getHours())}${two(date.getMinutes())}`;
  return `vorn-${stamp}.${fileKinds[kind].extension}`;
}

async function bytesOf(content: Blob | Promise<Blob | undefined> | undefined, empty: string): Promise<Blob> {
  const blob = await content;
  if (!blob || blob.size === 0) throw new Error(empty);
  return blob;
}

async function writeNative(path: string, blob: Blob): Promise<void> {
  await fs.writeFile(path, new Uint8Array(await blob.arrayBuffer()));
}

async function writeHandle(handle: BrowserFileHandle, blob: Blob): Promise<void> {
  const stream = await handle.createWritable();
  await stream.write(blob);
  await stream.close();
}

function download(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), downloadUrlMs);
}

type Content = Blob | Promise<Blob | undefined>;

/** Saves to the given file, else asks where (dialog or picker), else downloads. */
export async function saveFile(kind: FileKind, suggestedName: string, content: Content, file?: FileRef): Promise<SaveResult> {
  const nothing = 'There was nothing to save';
  // A content promise that fails before it is awaited is still handled below.
  if (content instanceof Promise) content.catch(() => undefined);
  try {
    if (file?.native !== undefined) {
      await writeNative(file.native, await bytesOf(content, nothing));
      return { status: 'saved', file };
    }
    if (file?.handle) {
      await writeHandle(file.handle, await bytesOf(content, nothing));
      return { status: 'saved', file };
    }
    if (isDesktopShell()) {
      const path = await dialog.save({ defaultPath: suggestedName, filters: [filter(kind)] });
      if (!path) return { status: 'cancelled' };
      await writeNative(path, await bytesOf(content, nothing));
      return { status: 'saved', file: { name: baseName(path), native: path } };
    }
    const picker = pickers().showSaveFilePicker;
    if (picker) {
      const handle = await picker.call(globalThis, { suggestedName, types: [pickerType(kind)] });
      await writeHandle(handle, await bytesOf(content, nothing));
      return { status: 'saved', file: { name: handle.name, handle } };
    }
    download(await bytesOf(content, nothing), suggestedName);
    return { status: 'downloaded' };
  } catch (error) {
    return { status: outcome(error) };
  }
}

/** Offers several kinds at once; the chosen name's extension picks the kind. */
export async function exportFile(kinds: readonly FileKind[], suggestedName: string, make: (kind: FileKind) => Promise<Blob | undefined>): Promise<SaveResult> {
  const nothing = 'There was nothing to export';
  const chosenKind = (name: string) => kinds.find((k) => fileKinds[k].extension === extensionOf(name));
  try {
    if (kinds.length === 0) return { status: 'failed' };
    if (isDesktopShell()) {
      const path = await dialog.save({ defaultPath: suggestedName, filters: kinds.map(filter) });
      if (!path) return { status: 'cancelled' };
      const kind = chosenKind(path);
      if (!kind) return { status: 'failed' };
      await writeNative(path, await bytesOf(make(kind), nothing));
      return { status: 'saved', file: { name: baseName(path), native: path }, kind };
    }
    const picker = pickers().showSaveFilePicker;
    if (picker) {
      const handle = await picker.call(globalThis, { suggestedName, types: kinds.map(pickerType) });
      const kind = chosenKind(handle.name);
      if (!kind) return { status: 'failed' };
      await writeHandle(handle, await bytesOf(make(kind), nothing));
      return { status: 'saved', file: { name: handle.name, handle }, kind };
    }
    const kind = kinds[0]!;
    download(await bytesOf(make(kind), nothing), withExtension(suggestedName, kind));
    return { status: 'downloaded', kind };
  } catch (error) {
    return { status: outcome(error) };
  }
}

function pickWithInput(kind: FileKind): Promise<File | undefined> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = `.${fileKinds[kind].extension}`;
    input.style.display = 'none';
    const done = (file: File | undefined) => {
      input.remove();
      resolve(file);
    };
    input.addEventListener('change', () => done(input.files?.[0]), { once: true });
    input.addEventListener('cancel', () => done(undefined), { once: true });
    document.body.append(input);
    input.click();
  });
}

/** Asks for one file of the kind and reads it as text. */
export async function openFile(kind: FileKind): Promise<OpenResult> {
  try {
    if (isDesktopShell()) {
      const chosen = await dialog.open({ multiple: false, directory: false, filters: [filter(kind)] });
      if (typeof chosen !== 'string') return { status: 'cancelled' };
      const text = await fs.readTextFile(chosen);
      return { status: 'ok', text, file: { name: baseName(chosen), native: chosen } };
    }
    const picker = pickers().showOpenFilePicker;
    if (picker) {
      const [handle] = await picker.call(globalThis, { multiple: false, types: [pickerType(kind)] });
      if (!handle) return { status: 'cancelled' };
      const text = await (await handle.getFile()).text();
      return { status: 'ok', text, file: { name: handle.name, handle } };
    }
    const picked = await pickWithInput(kind);
    if (!picked) return { status: 'cancelled' };
    return { status: 'ok', text: await picked.text() };
  } catch (error) {
    return { status: outcome(error) };
  }
}

/** Reads a remembered file again; a browser handle may need its read permission granted first. */
export async function reopenFile(file: FileRef): Promise<OpenResult> {
  try {
    if (file.native !== undefined) return { status: 'ok', text: await fs.readTextFile(file.native), file };
    const handle = file.handle;
    if (!handle) return { status: 'failed' };
    if (handle.queryPermission) {
      let state = await handle.queryPermission({ mode: 'read' });
      if (state !== 'granted' && handle.requestPermission) state = await handle.requestPermission({ mode: 'read' });
      if (state !== 'granted') return { status: 'cancelled' };
    }
    return { status: 'ok', text: await (await handle.getFile()).text(), file };
  } catch (error) {
    return { status: outcome(error) };
  }
}

/** The image re-encoded as the kind (JPEG on white), or none when the browser cannot make that type. */
export async function convertImage(image: Blob, kind: FileKind, quality = 0.92): Promise<Blob | undefined> {
  const mime = fileKinds[kind].mime;
  try {
    const bitmap = await createImageBitmap(image);
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    if (!context) {
      bitmap.close();
      return undefined;
    }
    if (mime === 'image/jpeg') {
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, mime, quality));
    return blob && blob.type === mime ? blob : undefined;
  } catch {
    return undefined;
  }
}

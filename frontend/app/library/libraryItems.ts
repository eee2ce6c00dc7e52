import { currentLanguage } from '../../i18n';
import { libraryTabs, type LibraryTab } from '../../library/libraryTab';
import type { LibraryWorld } from '../../library/LibraryCatalog';
import { clock } from '../../model/clock';
import { defaultFileName, fileKinds } from '../../storage/files';
import type { ScreenshotRecord, VideoRecord } from '../../storage/mediaLibrary';
import { videoFormatOf } from '../../storage/videoCapture';
import { mediumDateTime } from '../mediumDateTime';

export type LibraryItem =
  | { readonly kind: 'world'; readonly record: LibraryWorld }
  | { readonly kind: 'screenshot'; readonly record: ScreenshotRecord }
  | { readonly kind: 'video'; readonly record: VideoRecord };

/** A world waiting in the Gifts tab: a gift not opened yet. */
export const isNewGift = (world: LibraryWorld): boolean => world.isNew === true && world.gift !== undefined;

/** The tabs offered: without a world list (outside the desktop shell) only the media tabs. */
export function offeredTabs(hasWorlds: boolean): LibraryTab[] {
  return libraryTabs.filter((tab) => hasWorlds || (tab !== 'worlds' && tab !== 'gifts'));
}

/** The stored tab when it is offered, else the first offered. */
export function chosenTab(stored: LibraryTab, offered: readonly LibraryTab[]): LibraryTab {
  return offered.includes(stored) ? stored : (offered[0] ?? 'screenshots');
}

/** Without the extension: a media item's default file name at its time. */
function defaultMediaName(kind: 'screenshot' | 'webm' | 'mp4', takenAt: number): string {
  const name = defaultFileName(kind, new Date(takenAt));
  return name.slice(0, name.lastIndexOf('.'));
}

export function itemName(item: LibraryItem): string {
  if (item.kind === 'world') return item.record.name;
  if (item.record.name) return item.record.name;
  return defaultMediaName(item.kind === 'screenshot' ? 'screenshot' : videoFormatOf(item.record.mime), item.record.takenAt);
}

export function itemFileName(item: LibraryItem): string {
  if (item.kind === 'world') return `${item.record.name}.vorn`;
  const kind = item.kind === 'screenshot' ? 'screenshot' : videoFormatOf(item.record.mime);
  return `${itemName(item)}.${fileKinds[kind].extension}`;
}

/** Minutes, a colon and two-digit seconds of a length rounded to whole seconds (6000 ms: 0:06). */
export function videoLengthText(durationMs: number): string {
  const seconds = Math.max(0, Math.round(durationMs / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

/** A media time: medium date, short time, in the interface language and the system's zone. */
export const mediaTime = (at: number): string => mediumDateTime(at, currentLanguage());

/** A world time: the same in the world clock's zone. */
export const worldTime = (at: number): string => mediumDateTime(at, currentLanguage(), clock.zone());

/** A card's date: a medium date in the world clock's zone. */
export function cardDate(at: number): string {
  try {
    return new Intl.DateTimeFormat(currentLanguage(), { dateStyle: 'medium', timeZone: clock.zone() }).format(new Date(at));
  } catch {
    return new Date(at).toLocaleDateString();
  }
}

/** When a world was last worked on: its saved time, else its file's time when known. */
export function lastWorkedOn(world: LibraryWorld): number | undefined {
  if (world.saved !== undefined) return world.saved;
  return world.modified > 0 ? world.modified : undefined;
}

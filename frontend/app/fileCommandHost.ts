import type { MutableRefObject } from 'react';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import type { RecentEntry } from '../library/RecentWorlds';
import type { FileRef } from '../storage/files';

/** What the root hands the file commands. */
export interface FileCommandHost {
  /** The canvas once it is ready; none before or after a failed start. */
  canvas: () => PaintingCanvas | undefined;
  /** The file Save writes back to. */
  currentFile: MutableRefObject<FileRef | null>;
  /** The last history scope the root saw. */
  seenScope: MutableRefObject<number>;
  showNotice: (text: string) => void;
  /** The open world is a shared one: opening another is refused. */
  inSharedWorld: () => boolean;
  /** The Library's world list may have changed. */
  worldsChanged: () => void;
  /** The recent worlds as the File menu lists them. */
  recent: () => readonly RecentEntry[];
  /** The recent worlds changed to this list. */
  recentChanged?: (entries: RecentEntry[]) => void;
  /** Invite Others; the invite dialog opens only while `stillOpen` holds after signing in. */
  invite: (stillOpen: () => boolean) => void;
}

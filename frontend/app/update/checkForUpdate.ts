// Asks the shell for a newer version over the channel that applies: the store's
// commands when a store manages this installation, else the shell's own updater.

import { checkStoreUpdates, dismissStoreUpdate, storeUpdateStep, updatesManagedByStore } from '../../platform/nativeCommands';
import { relaunch } from '../../platform/process';
import { Channel, isDesktopShell } from '../../platform/shell';
import { check as checkDirect, type Update } from '../../platform/updater';
import { foldProgress, readProgress, zeroProgress, type DownloadProgress } from './downloadProgress';

/** A newer version found by a check, until it is installed or dismissed. */
export interface PendingUpdate {
  readonly channel: 'store' | 'direct';
  /** empty for the store channel */
  readonly version: string;
  /** trimmed; empty for the store channel */
  readonly notes: string;
  /** Resolves when the package is ready, reporting the progress as it goes. */
  download(onProgress: (progress: DownloadProgress) => void): Promise<void>;
  /** Resolves when installed; the direct channel relaunches the program inside it. */
  install(): Promise<void>;
  /** Releases the update; never fails. */
  dismiss(): Promise<void>;
}

export type UpdateCheck = { readonly status: 'current' } | { readonly status: 'failed' } | { readonly status: 'available'; readonly update: PendingUpdate };

/** The store reported a step cancelled: the user stepped back, nothing failed. */
export class UpdateCancelled extends Error {
  constructor() {
    super('Microsoft Store update cancelled.');
    this.name = 'UpdateCancelled';
  }
}

/** How long the shell may take to fetch the manifest, ms: a slow network, not a dead one. */
export const updateCheckTimeoutMs = 15000;

/** One store step; its progress messages go to `onProgress` as they come. */
async function storeStep(id: string, install: boolean, onProgress: (progress: DownloadProgress) => void): Promise<void> {
  const channel = new Channel<unknown>((message) => {
    const progress = readProgress(message);
    if (progress) onProgress(progress);
  }, 'store_update_step');
  try {
    const outcome = await storeUpdateStep(id, install, channel.ref);
    if (outcome === 'cancelled') throw new UpdateCancelled();
    if (outcome !== 'completed') throw new Error('Microsoft Store did not complete the update.');
  } finally {
    channel.close();
  }
}

/** The store channel's check; a failure rejects. */
export async function storeUpdates(): Promise<UpdateCheck> {
  const id = await checkStoreUpdates();
  if (id === null) return { status: 'current' };
  const update: PendingUpdate = {
    channel: 'store',
    version: '',
    notes: '',
    download: (onProgress) => storeStep(id, false, onProgress),
    install: () => storeStep(id, true, () => undefined),
    dismiss: () => dismissStoreUpdate(id).catch(() => undefined),
  };
  return { status: 'available', update };
}

function directUpdate(found: Update): PendingUpdate {
  return {
    channel: 'direct',
    version: found.version,
    notes: (found.body ?? '').trim(),
    download: async (onProgress) => {
      let progress = zeroProgress;
      await found.download((event) => {
        progress = foldProgress(progress, event);
        onProgress(progress);
      });
    },
    install: async () => {
      await found.install();
      await relaunch();
    },
    dismiss: () => found.close(),
  };
}

/** Whether a newer version exists; every failure answers `failed`. */
export async function checkForUpdate(): Promise<UpdateCheck> {
  if (!isDesktopShell()) return { status: 'failed' };
  try {
    if (await updatesManagedByStore()) return await storeUpdates();
    const found = await checkDirect({ timeout: updateCheckTimeoutMs });
    return found ? { status: 'available', update: directUpdate(found) } : { status: 'current' };
  } catch (error) {
    console.error('Vorn could not check for updates:', error);
    return { status: 'failed' };
  }
}

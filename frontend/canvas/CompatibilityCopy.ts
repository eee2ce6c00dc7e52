import { clock } from '../model/clock';
import { WorldDocument } from '../model/WorldDocument';
import { restoreLegacyCopy } from '../storage/restoreLegacyCopy';

export const compatibilityKey = 'vorn.painting.v2';
/** An older copy, read after the current one and never written. */
export const olderCompatibilityKey = 'vorn.vine-study.v1';

function storage(): Storage | undefined {
  try {
    return globalThis.localStorage;
  } catch {
    return undefined;
  }
}

/** The copy of the painting kept in local storage for older readers; never loaded into the canvas. */
export class CompatibilityCopy {
  /** Writing is blocked for the run when an unreadable copy could not be removed. */
  readonly writeBlocked: boolean;

  constructor(now: number) {
    const { writeBlocked } = restoreLegacyCopy(
      storage(),
      [compatibilityKey, olderCompatibilityKey],
      compatibilityKey,
      (value) => new WorldDocument(1, 1).restore(value, now),
      clock.now(),
    );
    this.writeBlocked = writeBlocked;
  }

  write(text: () => string): void {
    if (this.writeBlocked) return;
    try {
      storage()?.setItem(compatibilityKey, text());
    } catch {
      // A full or refused storage loses this copy, silently.
    }
  }

  clear(): void {
    if (this.writeBlocked) return;
    try {
      storage()?.removeItem(compatibilityKey);
    } catch {
      // Nothing to do: the next write replaces it.
    }
  }
}

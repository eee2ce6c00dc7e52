import { readCheckpoint, firstCheckpoint, type RecoveryCheckpoint, type RecoveryFile } from './readCheckpoint';
import { openRecoveryStore, type RecoveryStore } from './RecoveryStore';

export type { RecoveryCheckpoint, RecoveryFile };

/** What the canvas's snapshot answers: a key that changes whenever the checkpoint would. */
export interface RecoveryDraft {
  readonly key: string;
  readonly checkpoint: RecoveryCheckpoint;
}

/** Flush this often while running, ms. */
export const autosaveIntervalMs = 10000;
/** A change is flushed this long after the last change, ms: a burst of strokes writes once. */
export const autosaveDebounceMs = 1000;

/** Crash-recovery autosave, as the painting canvas drives it. */
export interface Autosave {
  /** The checkpoint offered for recovery, or none. */
  readonly pending: RecoveryCheckpoint | undefined;
  /** Reads the store; answers the pending checkpoint. */
  start(): Promise<RecoveryCheckpoint | undefined>;
  changed(): void;
  flush(): Promise<void>;
  /** Ends the autosave session. */
  retire(): Promise<boolean>;
  /** Settles the pending checkpoint (recovered or discarded); the next flush writes the world afresh. */
  resolve(): Promise<boolean>;
  /** A plain browser page was closed by the user. */
  acknowledgeClose(): void;
  /** A closed page came back (the back-forward cache): autosave runs again under a new session. */
  reopened(): void;
  stop(): void;
}

function newSession(): string {
  return globalThis.crypto.randomUUID();
}

class RecoveryAutosave implements Autosave {
  pending: RecoveryCheckpoint | undefined;
  private enabled = false;
  private stopped = false;
  private started = false;
  /** the store could not be read at start: off for the whole run */
  private broken = false;
  /** the page was closed; a back-forward restore may bring it back */
  private closed = false;
  private requested = false;
  private writing: Promise<void> | undefined;
  private lastKey: string | undefined;
  private session = newSession();
  private boundary: Promise<boolean> | undefined;
  private debounce: ReturnType<typeof setTimeout> | undefined;
  private interval: ReturnType<typeof setInterval> | undefined;

  constructor(
    private readonly store: RecoveryStore,
    private readonly snapshot: () => RecoveryDraft,
    private readonly status: (ok: boolean) => void,
  ) {}

  async start(): Promise<RecoveryCheckpoint | undefined> {
    if (this.started) return this.pending;
    this.started = true;
    let found: RecoveryCheckpoint | undefined;
    try {
      const stored = await this.store.read();
      found = firstCheckpoint([stored.current, stored.previous]);
      if (!this.offerable(found)) {
        // Another instance that ended without retiring left its work aside: the newest is offered.
        found = stored.others
          .map(readCheckpoint)
          .filter((c): c is RecoveryCheckpoint => this.offerable(c))
          .sort((a, b) => b.savedAt - a.savedAt)[0];
      }
    } catch {
      this.broken = true;
      this.status(false);
      return undefined;
    }
    if (this.stopped) return undefined;
    this.pending = this.offerable(found) ? found : undefined;
    this.enabled = this.pending === undefined;
    this.interval = setInterval(() => void this.flush(), autosaveIntervalMs);
    return this.pending;
  }

  private offerable(checkpoint: RecoveryCheckpoint | undefined): checkpoint is RecoveryCheckpoint {
    return checkpoint !== undefined && checkpoint.dirty && checkpoint.session !== undefined && !this.isRetired(checkpoint.session);
  }

  private isRetired(session: string): boolean {
    try {
      return this.store.retired(session);
    } catch {
      return false;
    }
  }

  changed(): void {
    if (!this.enabled || this.stopped) return;
    if (this.debounce !== undefined) clearTimeout(this.debounce);
    this.debounce = setTimeout(() => {
      this.debounce = undefined;
      void this.flush();
    }, autosaveDebounceMs);
  }

  flush(): Promise<void> {
    if (!this.enabled || this.stopped) return this.writing ?? Promise.resolve();
    if (this.debounce !== undefined) clearTimeout(this.debounce);
    this.debounce = undefined;
    this.requested = true;
    this.writing ??= this.drain().finally(() => {
      this.writing = undefined;
    });
    return this.writing;
  }

  private async drain(): Promise<void> {
    while (this.requested && this.enabled && !this.stopped) {
      this.requested = false;
      try {
        const draft = this.snapshot();
        if (draft.key === this.lastKey) continue;
        if (draft.checkpoint.dirty) await this.store.write({ ...draft.checkpoint, session: this.session });
        else await this.store.clear(this.session);
        this.lastKey = draft.key;
        this.status(true);
      } catch {
        this.status(false);
        return;
      }
    }
  }

  retire(): Promise<boolean> {
    this.boundary ??= this.retiring().finally(() => {
      this.boundary = undefined;
    });
    return this.boundary;
  }

  private async retiring(): Promise<boolean> {
    this.enabled = false;
    this.requested = false;
    if (this.debounce !== undefined) clearTimeout(this.debounce);
    this.debounce = undefined;
    let key: string | undefined;
    try {
      key = this.snapshot().key;
    } catch {
      key = undefined;
    }
    const session = this.session;
    const pending = this.pending;
    let marked = true;
    try {
      this.store.retire(pending?.session ?? session);
    } catch {
      marked = false;
    }
    await this.writing?.catch(() => undefined);
    let cleared = true;
    try {
      await this.store.clear(session);
      this.status(true);
    } catch {
      cleared = false;
      this.status(false);
    }
    if (marked || cleared) {
      this.lastKey = key;
      this.session = newSession();
      this.pending = undefined;
    }
    if (!this.broken && !this.closed && !this.stopped) this.enabled = this.pending === undefined;
    let now: string | undefined;
    try {
      now = this.snapshot().key;
    } catch {
      now = undefined;
    }
    if (now !== key) this.changed();
    return cleared || marked;
  }

  async resolve(): Promise<boolean> {
    const ok = await this.retire();
    // The world that replaces the offer is written by the next flush even when its key was noted.
    if (ok) this.lastKey = undefined;
    return ok;
  }

  acknowledgeClose(): void {
    if (this.pending) return;
    this.enabled = false;
    this.closed = true;
    if (this.debounce !== undefined) clearTimeout(this.debounce);
    this.debounce = undefined;
    try {
      this.store.retire(this.session);
    } catch {
      // The store stays; nothing more to do on the way out.
    }
  }

  reopened(): void {
    if (!this.closed || this.stopped) return;
    this.closed = false;
    this.session = newSession();
    this.lastKey = undefined;
    if (this.broken || this.pending) return;
    this.enabled = true;
    void this.flush();
  }

  stop(): void {
    this.stopped = true;
    this.enabled = false;
    if (this.debounce !== undefined) clearTimeout(this.debounce);
    if (this.interval !== undefined) clearInterval(this.interval);
    this.debounce = undefined;
    this.interval = undefined;
  }
}

/** The canvas's autosave over the recovery store. */
export function createAutosave(snapshot: () => RecoveryDraft, status: (ok: boolean) => void, store: RecoveryStore = openRecoveryStore()): Autosave {
  return new RecoveryAutosave(store, snapshot, status);
}

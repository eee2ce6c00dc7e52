/** The desktop file a world belongs to. */
export interface RecoveryFile {
  readonly name: string;
  readonly native?: string;
}

/** A recovery checkpoint: the world as a world file, when it was taken and whether it was dirty. */
export interface RecoveryCheckpoint {
  readonly version: 1;
  /** ms since the epoch, app clock */
  readonly savedAt: number;
  readonly dirty: boolean;
  /** the world file's JSON text */
  readonly text: string;
  /** the autosave session that wrote it; absent in drafts */
  readonly session?: string;
  readonly file: RecoveryFile | null;
}

/** What the canvas's snapshot answers: a key that changes whenever the checkpoint would. */
export interface RecoveryDraft {
  readonly key: string;
  readonly checkpoint: RecoveryCheckpoint;
}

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
  /** Settles the pending checkpoint (recovered or discarded). */
  resolve(): Promise<boolean>;
  /** A plain browser page was closed by the user. */
  acknowledgeClose(): void;
  stop(): void;
}

/**
 * The canvas's autosave over the recovery store. Until the store is built it
 * keeps nothing and offers nothing, and every operation succeeds at once.
 */
export function createAutosave(_snapshot: () => RecoveryDraft, _status: (ok: boolean) => void): Autosave {
  return {
    pending: undefined,
    start: async () => undefined,
    changed: () => undefined,
    flush: async () => undefined,
    retire: async () => true,
    resolve: async () => true,
    acknowledgeClose: () => undefined,
    stop: () => undefined,
  };
}

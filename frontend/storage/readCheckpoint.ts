import { WorldDocument } from '../model/WorldDocument';
import { isRecord } from '../model/isRecord';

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

function isFile(value: unknown): value is RecoveryFile | null {
  if (value === null) return true;
  return isRecord(value) && typeof value.name === 'string' && (value.native === undefined || typeof value.native === 'string');
}

/** The value as a checkpoint when it is one whose world restores, else none. */
export function readCheckpoint(value: unknown): RecoveryCheckpoint | undefined {
  if (!isRecord(value)) return undefined;
  const { version, savedAt, dirty, text, session, file } = value;
  if (version !== 1 || typeof savedAt !== 'number' || !Number.isFinite(savedAt)) return undefined;
  if (typeof dirty !== 'boolean' || typeof text !== 'string') return undefined;
  if (session !== undefined && (typeof session !== 'string' || session === '')) return undefined;
  if (!('file' in value) || !isFile(file)) return undefined;
  let world: unknown;
  try {
    world = JSON.parse(text);
  } catch {
    return undefined;
  }
  if (!new WorldDocument(1, 1).restore(world, Date.now())) return undefined;
  return value as unknown as RecoveryCheckpoint;
}

/** The first accepted checkpoint of the list. */
export function firstCheckpoint(values: readonly unknown[]): RecoveryCheckpoint | undefined {
  for (const value of values) {
    const checkpoint = readCheckpoint(value);
    if (checkpoint) return checkpoint;
  }
  return undefined;
}

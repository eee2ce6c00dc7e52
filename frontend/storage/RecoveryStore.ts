import { readCheckpoint, type RecoveryCheckpoint } from './readCheckpoint';
import { abortOnFailure, requestDone, sharedDatabase, transactionDone, type SharedDatabase } from './sharedDatabase';

export const recoveryDatabaseName = 'vorn-recovery';
const storeName = 'checkpoints';
/** Retired session ids kept in the finished list. */
export const finishedLimit = 32;

const unreadablePrefix = 'unreadable.';
/** Another running instance's checkpoint, set aside when this one writes: "other." + its session. */
const otherPrefix = 'other.';

/** What `read` finds: the running session's values and other instances' set-aside checkpoints. */
export interface StoredCheckpoints {
  readonly current?: unknown;
  readonly previous?: unknown;
  readonly others: readonly unknown[];
}

/** The recovery checkpoints in IndexedDB and the list of retired sessions in local storage. */
export interface RecoveryStore {
  retired(session: string): boolean;
  retire(session: string): void;
  read(): Promise<StoredCheckpoints>;
  write(checkpoint: RecoveryCheckpoint & { readonly session: string }): Promise<void>;
  /** Retires this session's stored values (and those of retired sessions); another live session's stay. */
  clear(session?: string): Promise<void>;
}

function uuid(): string {
  return globalThis.crypto.randomUUID();
}

/** Sortable by age. */
function unreadableKey(): string {
  return `${unreadablePrefix}${Date.now().toString().padStart(15, '0')}.${uuid()}`;
}

function localStore(): Storage | undefined {
  try {
    return globalThis.localStorage;
  } catch {
    return undefined;
  }
}

/** The finished list: unreadable reads as empty, non-text entries are ignored. */
function readFinished(key: string): string[] {
  try {
    const value: unknown = JSON.parse(localStore()?.getItem(key) ?? '[]');
    return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
  } catch {
    return [];
  }
}

export function openRecoveryStore(name = recoveryDatabaseName, database?: SharedDatabase): RecoveryStore {
  const db =
    database ??
    sharedDatabase(name, 1, (opened) => {
      if (!opened.objectStoreNames.contains(storeName)) opened.createObjectStore(storeName);
    });
  const finishedKey = `${name}.finished`;

  async function readWrite(work: (store: IDBObjectStore) => Promise<void>): Promise<void> {
    const connection = await db.open();
    const tx = connection.transaction(storeName, 'readwrite', { durability: 'strict' });
    const done = transactionDone(tx);
    const store = tx.objectStore(storeName);
    await abortOnFailure(tx, done, () => work(store));
    await done;
  }

  /** Moves an unreadable value aside; such values are never deleted, so nothing a user might still want is lost. */
  function quarantine(store: IDBObjectStore, value: unknown): void {
    store.put(value, unreadableKey());
  }

  const retired = (session: string) => readFinished(finishedKey).includes(session);

  /** Deletes the set-aside checkpoints of this session and of retired ones. */
  async function dropOthers(store: IDBObjectStore, session: string | undefined): Promise<void> {
    const keys = await requestDone(store.getAllKeys(IDBKeyRange.bound(otherPrefix, `${otherPrefix}\uffff`)));
    for (const key of keys.map(String)) {
      const owner = key.slice(otherPrefix.length);
      if (owner === session || retired(owner)) store.delete(key);
    }
  }

  return {
    retired,

    retire(session) {
      const list = readFinished(finishedKey).filter((id) => id !== session);
      list.push(session);
      const storage = localStore();
      if (!storage) throw new Error('Local storage is not available');
      storage.setItem(finishedKey, JSON.stringify(list.slice(-finishedLimit)));
    },

    async read() {
      const connection = await db.open();
      const tx = connection.transaction(storeName, 'readonly');
      const done = transactionDone(tx);
      const store = tx.objectStore(storeName);
      const current = requestDone(store.get('current'));
      const previous = requestDone(store.get('previous'));
      const others = requestDone(store.getAll(IDBKeyRange.bound(otherPrefix, `${otherPrefix}\uffff`)));
      const [c, p, o] = await Promise.all([current, previous, others]);
      await done;
      return { current: c, previous: p, others: o };
    },

    write(checkpoint) {
      return readWrite(async (store) => {
        const old: unknown = await requestDone(store.get('current'));
        if (old !== undefined) {
          const valid = readCheckpoint(old);
          if (!valid) quarantine(store, old);
          else if (valid.session === checkpoint.session) store.put(old, 'previous');
          else {
            // Another instance's checkpoint: set aside, not overwritten, while its session lives.
            if (valid.session && valid.dirty && !retired(valid.session)) store.put(old, otherPrefix + valid.session);
            store.delete('previous');
          }
        }
        await dropOthers(store, checkpoint.session);
        store.put(checkpoint, 'current');
      });
    },

    clear(session) {
      return readWrite(async (store) => {
        for (const key of ['current', 'previous']) {
          const value: unknown = await requestDone(store.get(key));
          if (value === undefined) continue;
          const valid = readCheckpoint(value);
          if (!valid) quarantine(store, value);
          else if (session !== undefined && valid.session && valid.session !== session && valid.dirty && !retired(valid.session)) {
            // Another live instance's work stays where it is.
            continue;
          }
          store.delete(key);
        }
        await dropOthers(store, session);
      });
    },
  };
}

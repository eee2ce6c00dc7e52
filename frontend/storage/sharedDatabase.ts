/** One IndexedDB connection opened on first use and shared; a failed open is tried again next time. */
export interface SharedDatabase {
  open(): Promise<IDBDatabase>;
}

export function sharedDatabase(name: string, version: number, upgrade: (db: IDBDatabase) => void): SharedDatabase {
  let opening: Promise<IDBDatabase> | undefined;
  return {
    open() {
      opening ??= new Promise<IDBDatabase>((resolve, reject) => {
        const factory = globalThis.indexedDB;
        if (!factory) {
          reject(new Error('IndexedDB is not available'));
          return;
        }
        const request = factory.open(name, version);
        request.onupgradeneeded = () => upgrade(request.result);
        request.onsuccess = () => {
          const db = request.result;
          // Another connection wants a new version: step aside and open afresh next time.
          db.onversionchange = () => {
            db.close();
            opening = undefined;
          };
          db.onclose = () => {
            opening = undefined;
          };
          resolve(db);
        };
        request.onerror = () => reject(request.error ?? new Error(`Could not open ${name}`));
        request.onblocked = () => reject(new Error(`Opening ${name} is blocked`));
      });
      const attempt = opening;
      attempt.catch(() => {
        if (opening === attempt) opening = undefined;
      });
      return attempt;
    },
  };
}

export function requestDone<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('The request failed'));
  });
}

/**
 * Runs the work on a transaction whose end is `done`; when the work fails, the
 * transaction is aborted so that none of it is kept, and the failure passed on.
 */
export async function abortOnFailure<T>(tx: IDBTransaction, done: Promise<void>, work: () => T | Promise<T>): Promise<T> {
  try {
    return await work();
  } catch (error) {
    try {
      tx.abort();
    } catch {
      // Already over.
    }
    void done.catch(() => undefined);
    throw error;
  }
}

/** Resolves when the transaction completes; an abort rejects with its error, else "Aborted". */
export function transactionDone(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error ?? new Error('The transaction failed'));
    tx.onabort = () => reject(tx.error ?? new DOMException('Aborted', 'AbortError'));
  });
}

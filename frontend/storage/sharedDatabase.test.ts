import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { abortOnFailure, requestDone, sharedDatabase, transactionDone } from './sharedDatabase';

describe('abortOnFailure', () => {
  it('keeps what the work wrote when it succeeds, and nothing of it when it fails, passing the failure on', async () => {
    const database = sharedDatabase('abort-on-failure', 1, (db) => db.createObjectStore('items'));
    const db = await database.open();
    const write = async (key: string, fail: boolean) => {
      const tx = db.transaction('items', 'readwrite');
      const done = transactionDone(tx);
      const value = await abortOnFailure(tx, done, () => {
        tx.objectStore('items').put('kept', key);
        if (fail) throw new Error('half way');
        return key;
      });
      await done;
      return value;
    };
    await expect(write('a', false)).resolves.toBe('a');
    await expect(write('b', true)).rejects.toThrow('half way');
    const keys = await requestDone(db.transaction('items').objectStore('items').getAllKeys());
    expect(keys).toEqual(['a']);
  });
});

import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WorldDocument } from '../model/WorldDocument';
import { createAutosave, type Autosave, type RecoveryDraft } from './Autosave';
import { openRecoveryStore, recoveryDatabaseName, type RecoveryStore } from './RecoveryStore';

class MemoryStorage {
  readonly items = new Map<string, string>();
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.items.set(key, String(value));
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
}

/** A painter's world: its strokes, whether it is saved. */
class World {
  strokes = 0;
  dirty = false;
  paint() {
    this.strokes += 1;
    this.dirty = true;
  }
  text(): string {
    const doc = new WorldDocument(800, 600);
    for (let i = 0; i < this.strokes; i++) {
      doc.begin({ material: 'river', x: 10, y: 10 + i * 20, pressure: 0.5, startedAt: 0, seed: i + 1 });
      doc.append(80, 10 + i * 20, 0.5, 40);
      doc.end();
    }
    return JSON.stringify({ format: 'vorn', ...doc.export() });
  }
  draft = (): RecoveryDraft => {
    const text = this.text();
    return {
      key: JSON.stringify({ text, dirty: this.dirty }),
      checkpoint: { version: 1, savedAt: Date.now(), dirty: this.dirty, file: null, text },
    };
  };
}

function strokesOf(text: string): number {
  return (JSON.parse(text) as { strokes: unknown[] }).strokes.length;
}

/** Everything in the checkpoints store, by key. */
async function stored(): Promise<Map<string, unknown>> {
  const db = await new Promise<IDBDatabase>((resolve, reject) => {
    const open = indexedDB.open(recoveryDatabaseName, 1);
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const tx = db.transaction('checkpoints', 'readonly');
  const keys = tx.objectStore('checkpoints').getAllKeys();
  const values = tx.objectStore('checkpoints').getAll();
  await new Promise((resolve) => (tx.oncomplete = resolve));
  db.close();
  return new Map(keys.result.map((k, i) => [String(k), values.result[i]]));
}

/** Puts a raw value under a key, as a broken or older writer would have. */
async function plant(key: string, value: unknown): Promise<void> {
  const db = await new Promise<IDBDatabase>((resolve, reject) => {
    const open = indexedDB.open(recoveryDatabaseName, 1);
    open.onupgradeneeded = () => open.result.createObjectStore('checkpoints');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const tx = db.transaction('checkpoints', 'readwrite');
  tx.objectStore('checkpoints').put(value, key);
  await new Promise((resolve) => (tx.oncomplete = resolve));
  db.close();
}

interface Instance {
  readonly world: World;
  readonly autosave: Autosave;
  readonly statuses: boolean[];
  readonly store: RecoveryStore;
}

/** One run of the program: its own store connection, world and autosave. */
function launch(world = new World()): Instance {
  const statuses: boolean[] = [];
  const store = openRecoveryStore();
  const autosave = createAutosave(world.draft, (ok) => statuses.push(ok), store);
  return { world, autosave, statuses, store };
}

/**
 * Waits, without moving the fake clock, until the spy has been called `times`
 * times: the store's work runs on real immediates, the timers under test are fake.
 */
async function calledWithoutTime(spy: { mock: { calls: unknown[] } }, times: number): Promise<void> {
  // The store's work is a finite chain of immediates; past a few thousand the call is not coming.
  for (let turn = 0; turn < 5000 && spy.mock.calls.length < times; turn += 1) await new Promise((resolve) => setImmediate(resolve));
  expect(spy.mock.calls).toHaveLength(times);
}

let running: Instance[] = [];
function run(world?: World): Instance {
  const instance = launch(world);
  running.push(instance);
  return instance;
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  vi.stubGlobal('localStorage', new MemoryStorage());
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
});

afterEach(() => {
  for (const instance of running) instance.autosave.stop();
  running = [];
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('crash and restart', () => {
  it('offers the last dirty checkpoint and writes nothing until the offer is answered', async () => {
    const first = run();
    expect(await first.autosave.start()).toBeUndefined();
    first.world.paint();
    await first.autosave.flush();
    first.world.paint();
    await first.autosave.flush();
    first.autosave.stop(); // the crash: no retirement

    const second = run();
    const offer = await second.autosave.start();
    expect(offer && strokesOf(offer.text)).toBe(2);
    expect(second.autosave.pending).toBe(offer);
    second.world.paint();
    second.autosave.changed();
    await second.autosave.flush();
    await vi.advanceTimersByTimeAsync(20000);
    const current = (await stored()).get('current') as { text: string };
    expect(strokesOf(current.text)).toBe(2);
  });

  it('never offers a clean session, a closed one or an answered one again', async () => {
    const clean = run();
    await clean.autosave.start();
    clean.world.paint();
    await clean.autosave.flush();
    clean.world.dirty = false;
    await clean.autosave.flush();
    expect([...(await stored()).keys()]).toEqual([]);
    clean.autosave.stop();
    expect(await run().autosave.start()).toBeUndefined();

    const closed = run();
    await closed.autosave.start();
    closed.world.paint();
    await closed.autosave.flush();
    closed.autosave.acknowledgeClose();
    closed.autosave.stop();
    expect(await run().autosave.start()).toBeUndefined();

    const crashed = run();
    await crashed.autosave.start();
    crashed.world.paint();
    await crashed.autosave.flush();
    crashed.autosave.stop();
    const answering = run();
    expect(await answering.autosave.start()).toBeDefined();
    expect(await answering.autosave.resolve()).toBe(true);
    answering.autosave.stop();
    expect(await run().autosave.start()).toBeUndefined();
  });

  it('keeps the recovered world checkpointed so a second crash does not lose it', async () => {
    const first = run();
    await first.autosave.start();
    first.world.paint();
    first.world.paint();
    await first.autosave.flush();
    first.autosave.stop();

    // The restarted world already looks like the checkpoint when the offer is settled.
    const world = new World();
    world.strokes = 2;
    world.dirty = true;
    const second = run(world);
    expect(await second.autosave.start()).toBeDefined();
    expect(await second.autosave.resolve()).toBe(true);
    await second.autosave.flush();
    second.autosave.stop(); // crash again

    const offer = await run().autosave.start();
    expect(offer && strokesOf(offer.text)).toBe(2);
  });

  it('leaves autosave off for the run when the store cannot be read', async () => {
    const broken: RecoveryStore = {
      retired: () => false,
      retire: () => undefined,
      read: () => Promise.reject(new Error('no database')),
      write: vi.fn(() => Promise.resolve()),
      clear: vi.fn(() => Promise.resolve()),
    };
    const world = new World();
    const statuses: boolean[] = [];
    const autosave = createAutosave(world.draft, (ok) => statuses.push(ok), broken);
    expect(await autosave.start()).toBeUndefined();
    world.paint();
    await autosave.flush();
    await autosave.retire();
    await autosave.flush();
    expect(statuses[0]).toBe(false);
    expect(broken.write).not.toHaveBeenCalled();
    autosave.stop();
  });
});

describe('writing checkpoints', () => {
  it('writes once for an unchanged key and keeps the snapshot before as previous', async () => {
    const { world, autosave, store } = run();
    const write = vi.spyOn(store, 'write');
    await autosave.start();
    world.paint();
    await autosave.flush();
    await autosave.flush();
    expect(write).toHaveBeenCalledTimes(1);
    world.paint();
    await autosave.flush();
    const values = await stored();
    expect(strokesOf((values.get('current') as { text: string }).text)).toBe(2);
    expect(strokesOf((values.get('previous') as { text: string }).text)).toBe(1);
  });

  it('writes a second after the last of a burst of changes, not before', async () => {
    const { world, autosave, store } = run();
    const write = vi.spyOn(store, 'write');
    await autosave.start();
    for (let i = 0; i < 5; i++) {
      world.paint();
      autosave.changed();
      await vi.advanceTimersByTimeAsync(500);
    }
    // 500 ms after the last change: still waiting.
    expect(write).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(480);
    expect(write).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(40);
    await calledWithoutTime(write, 1);
  });

  it('catches a change nobody announced within ten seconds of starting, and not before', async () => {
    const { world, autosave, store } = run();
    const write = vi.spyOn(store, 'write');
    await autosave.start();
    world.paint(); // no changed(): only the interval catches it
    await vi.advanceTimersByTimeAsync(9900);
    expect(write).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(200);
    await calledWithoutTime(write, 1);
    world.paint();
    await vi.advanceTimersByTimeAsync(9800);
    expect(write).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(400);
    await calledWithoutTime(write, 2);
  });

  it('sets every unreadable checkpoint aside, never offering it and never deleting one', async () => {
    await plant('current', { version: 1, savedAt: 1, dirty: true, file: null, session: 'gone', text: '{"format":"vorn","strokes":"nope"}' });
    const { world, autosave } = run();
    expect(await autosave.start()).toBeUndefined();
    world.paint();
    await autosave.flush();
    let keys = [...(await stored()).keys()];
    expect(keys.filter((k) => k.startsWith('unreadable.'))).toHaveLength(1);

    for (let i = 0; i < 11; i++) {
      await plant('current', { broken: i });
      world.paint();
      await autosave.flush();
    }
    await plant('previous', { broken: 'previous' });
    await autosave.retire();
    const values = await stored();
    keys = [...values.keys()];
    const quarantined = keys.filter((k) => k.startsWith('unreadable.'));
    expect(quarantined).toHaveLength(13);
    const kept = quarantined.map((k) => values.get(k));
    for (let i = 0; i < 11; i++) expect(kept).toContainEqual({ broken: i });
    expect(kept).toContainEqual({ broken: 'previous' });
  });

  it('reports a failed write and tries again on the next change', async () => {
    const { world, autosave, store, statuses } = run();
    await autosave.start();
    const write = vi.spyOn(store, 'write').mockRejectedValueOnce(new Error('quota'));
    world.paint();
    await autosave.flush();
    expect(statuses.at(-1)).toBe(false);
    await autosave.flush();
    expect(statuses.at(-1)).toBe(true);
    expect(write).toHaveBeenCalledTimes(2);
  });
});

describe('retiring sessions', () => {
  it('keeps the last 32 of 33 retired sessions, so the first is offered again after a crash', async () => {
    const store = openRecoveryStore();
    const ids = Array.from({ length: 33 }, (_, i) => `session-${i}`);
    for (const id of ids) store.retire(id);
    expect(store.retired('session-0')).toBe(false);
    expect(ids.slice(1).every((id) => store.retired(id))).toBe(true);
    const list = JSON.parse(localStorage.getItem(`${recoveryDatabaseName}.finished`)!) as string[];
    expect(list).toHaveLength(32);
    expect(list).toEqual(ids.slice(1));
    // Retiring one already listed moves it to the end without growing the list.
    store.retire('session-5');
    expect((JSON.parse(localStorage.getItem(`${recoveryDatabaseName}.finished`)!) as string[]).at(-1)).toBe('session-5');
    expect(JSON.parse(localStorage.getItem(`${recoveryDatabaseName}.finished`)!)).toHaveLength(32);
  });

  it('reads an unreadable finished list as empty', () => {
    localStorage.setItem(`${recoveryDatabaseName}.finished`, '{not json');
    const store = openRecoveryStore();
    expect(store.retired('x')).toBe(false);
    store.retire('x');
    expect(store.retired('x')).toBe(true);
  });

  it('answers the same promise to a second retire and clears the store after a save', async () => {
    const { world, autosave } = run();
    await autosave.start();
    world.paint();
    await autosave.flush();
    const once = autosave.retire();
    expect(autosave.retire()).toBe(once);
    expect(await once).toBe(true);
    expect([...(await stored()).keys()]).toEqual([]);
    // A new session goes on writing.
    world.paint();
    await autosave.flush();
    expect((await stored()).has('current')).toBe(true);
  });
});

describe('pages and instances', () => {
  it('autosaves again after a closed page comes back from the back-forward cache', async () => {
    const { world, autosave, store } = run();
    const write = vi.spyOn(store, 'write');
    await autosave.start();
    autosave.acknowledgeClose();
    world.paint();
    await autosave.flush();
    expect(write).not.toHaveBeenCalled();
    autosave.reopened();
    await vi.waitFor(() => expect(write).toHaveBeenCalledTimes(1), { timeout: 30_000 });
    autosave.stop(); // then it crashes
    const offer = await run().autosave.start();
    expect(offer && strokesOf(offer.text)).toBe(1);
  });

  it('keeps two running instances from wiping each other out', async () => {
    const a = run();
    const b = run();
    await a.autosave.start();
    await b.autosave.start();
    a.world.paint();
    a.world.paint();
    await a.autosave.flush();
    b.world.paint();
    await b.autosave.flush();
    // B saves its world: its session retires, A's checkpoint stays.
    b.world.dirty = false;
    expect(await b.autosave.retire()).toBe(true);
    a.autosave.stop(); // A crashes

    const offer = await run().autosave.start();
    expect(offer && strokesOf(offer.text)).toBe(2);
  });

  it('offers the work an instance that crashed left while another kept writing', async () => {
    const a = run();
    const b = run();
    await a.autosave.start();
    await b.autosave.start();
    a.world.paint();
    await a.autosave.flush();
    b.world.paint();
    b.world.paint();
    b.world.paint();
    await b.autosave.flush();
    b.autosave.stop(); // B crashes
    a.world.paint();
    await a.autosave.flush(); // A writes over "current": B's work is set aside
    a.world.dirty = false;
    await a.autosave.retire(); // and A ends properly

    const offer = await run().autosave.start();
    expect(offer && strokesOf(offer.text)).toBe(3);
  });
});

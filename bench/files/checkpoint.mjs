// The recovery checkpoint of a 2,000-stroke world: making the draft, checking
// it as a stored value, and writing it to an in-memory IndexedDB.
import 'fake-indexeddb/auto';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('../../', import.meta.url));
const load = async (path) => (await runnerImport(root + path, { configFile: false, logLevel: 'error' })).module;
const { WorldDocument } = await load('frontend/model/WorldDocument.ts');
const { recoveryDraft } = await load('frontend/canvas/recoveryDraft.ts');
const { readCheckpoint } = await load('frontend/storage/readCheckpoint.ts');
const { openRecoveryStore } = await load('frontend/storage/RecoveryStore.ts');

globalThis.localStorage ??= { getItem: () => null, setItem: () => undefined, removeItem: () => undefined };

const doc = new WorldDocument(1280, 720);
for (let s = 0; s < 2000; s++) {
  doc.begin({ material: 'pine', x: 10, y: 10 + (s % 700), pressure: 0.5, startedAt: 0, seed: s });
  for (let p = 1; p < 40; p++) doc.append(10 + p * 5, 10 + (s % 700), 0.5, p * 16);
  doc.end();
}

async function best(runs, fn) {
  let min = Infinity;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    await fn();
    min = Math.min(min, performance.now() - t);
  }
  return min;
}

let draft;
const draftMs = await best(5, () => (draft = recoveryDraft({ engine: doc, gesture: undefined, gestureFinish: undefined, file: undefined })));
const bytes = Buffer.byteLength(draft.checkpoint.text) + Buffer.byteLength(draft.key);
const checkMs = await best(5, () => readCheckpoint({ ...draft.checkpoint, session: 's' }));
const store = openRecoveryStore('bench-recovery');
const writeMs = await best(5, () => store.write({ ...draft.checkpoint, session: 's' }));
console.log(`checkpoint of 2000 strokes x 40 points: ${(Buffer.byteLength(draft.checkpoint.text) / 1024).toFixed(0)} KiB text (${(bytes / 1024).toFixed(0)} KiB with its key)`);
console.log(`  draft ${draftMs.toFixed(1)} ms, check on read ${checkMs.toFixed(1)} ms, store write ${writeMs.toFixed(1)} ms (in-memory IndexedDB)`);

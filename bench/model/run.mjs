// Prints the world model's figures: reading against JSON.parse, writing,
// append per point, undo and redo as the history grows, and ending a stroke in a long world.
// Run: node bench/model/run.mjs
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('../../', import.meta.url));
const load = async (path) => (await runnerImport(root + path, { configFile: false, logLevel: 'error' })).module;

const { WorldDocument } = await load('frontend/model/WorldDocument.ts');
const { readWorld } = await load('frontend/model/readWorld.ts');

function best(runs, fn) {
  let min = Infinity;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    fn();
    min = Math.min(min, performance.now() - t);
  }
  return min;
}

function paintedDocument(strokes, pointsEach) {
  const doc = new WorldDocument(1280, 720);
  for (let s = 0; s < strokes; s++) {
    doc.begin({ material: 'pine', x: 10, y: 10 + (s % 700), pressure: 0.5, startedAt: 0, seed: s });
    for (let p = 1; p < pointsEach; p++) doc.append(10 + p * 5, 10 + (s % 700), 0.5, p * 16);
    doc.end();
  }
  return doc;
}

const fmt = (ms) => `${ms.toFixed(ms < 0.1 ? 3 : 2)} ms`;

// Reading and writing a large world file.
const big = paintedDocument(1000, 300);
const text = JSON.stringify(big.export());
const parseMs = best(5, () => JSON.parse(text));
const readMs = best(5, () => readWorld(JSON.parse(text), 0));
const writeMs = best(5, () => JSON.stringify(big.export()));
console.log(`world file: ${big.strokes.length} strokes, ${big.strokes.length * 300} points, ${(text.length / 1e6).toFixed(1)} MB`);
console.log(`  JSON.parse alone:        ${fmt(parseMs)}`);
console.log(`  parse + readWorld:       ${fmt(readMs)}  (ratio ${(readMs / parseMs).toFixed(2)}x)`);
console.log(`  export + JSON.stringify: ${fmt(writeMs)}`);

// Append per point.
{
  const doc = new WorldDocument();
  const strokes = 50;
  const points = 19000;
  const t = performance.now();
  for (let s = 0; s < strokes; s++) {
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    for (let p = 1; p < points; p++) doc.append(p * 5, 0, 0.5, p * 8);
    doc.cancel();
  }
  const ns = ((performance.now() - t) * 1e6) / (strokes * points);
  console.log(`append: ${ns.toFixed(0)} ns per point (5 px moves)`);
}

// Undo at growing history lengths: each undo takes back the last step and a redo replays it.
const growth = (label, sizes, timeAt) => {
  const times = sizes.map(timeAt);
  const last = sizes.length - 1;
  console.log(
    `${label}: ${sizes.map((n, i) => `${fmt(times[i])} at ${n.toLocaleString('en')}`).join(', ')}` +
      ` (x${(times[last] / times[0]).toFixed(1)} for ${sizes[last] / sizes[0]}x)`,
  );
};
const undoRedo = (doc) => best(5, () => {
  doc.undo();
  doc.redo();
}) / 2;
growth('undo, steps', [1000, 10000], (steps) => undoRedo(paintedDocument(steps, 3)));

// Undo with finishes: every stroke takes a finish of its own, so each replayed
// finish step looks its stroke up among all strokes.
const finishedDocument = (steps) => {
  const doc = paintedDocument(steps / 2, 3);
  for (let i = 0; i < steps / 2; i++) doc.finish(i % 2 ? 'gold' : 'furry', [doc.strokes[i].id], []);
  return doc;
};
growth('undo with finishes, steps', [1000, 4000, 10000], (steps) => undoRedo(finishedDocument(steps)));

// The history list that every state report carries.
growth('history list, steps', [1000, 10000], (steps) => {
  const doc = finishedDocument(steps);
  doc.undo();
  return best(5, () => doc.historySteps());
});

// An undo of the first step, which every later step replays over.
growth('undo of the first of the steps with finishes', [1000, 4000], (steps) => {
  const doc = finishedDocument(steps);
  const [first] = doc.historySteps();
  return best(3, () => {
    doc.undoSteps([first.id]);
    doc.redoSteps([first.id]);
  }) / 2;
});

// Ending a stroke: the commit into a long world.
growth('end of a stroke, strokes', [1000, 40000], (strokes) => {
  const doc = paintedDocument(strokes, 3);
  let min = Infinity;
  for (let i = 0; i < 20; i++) {
    doc.begin({ material: 'pine', x: 10, y: 10, pressure: 0.5, startedAt: 0, seed: i });
    doc.append(20, 10, 0.5, 16);
    const t = performance.now();
    doc.end();
    min = Math.min(min, performance.now() - t);
  }
  return min;
});

// Prints the letter recogniser's figures: how many hand-written letters it
// reads right (every template in a clean, a wobbly and a slanted hand, at
// several sizes and seeds), how many scribbles it refuses, and the time it
// takes to read one letter.
// Run: node bench/lettering/run.mjs [variants per template and hand, default 3]
import { cpus, loadavg } from 'node:os';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('../../', import.meta.url));
const load = async (path) => (await runnerImport(root + path, { configFile: false, logLevel: 'error' })).module;

const { letterTemplates } = await load('frontend/creations/lettering/letterTemplates.ts');
const { recogniseLetter } = await load('frontend/creations/lettering/recogniseLetter.ts');
const { hands, strokeLines, writeGlyph, writeScribble } = await load('frontend/testSupport/handwriting.ts');
const { LetterInscriptions } = await load('frontend/creations/lettering/Inscriptions.ts');

const variants = Math.max(1, Number(process.argv[2] ?? 3) | 0);
const heights = [60, 90, 120, 160];

const cases = [];
letterTemplates.forEach((template, index) => {
  for (const hand of hands) {
    for (let v = 0; v < variants; v += 1) {
      const seed = 104729 * (index + 1) + 7 * v + hand.length;
      const height = heights[(index + v) % heights.length];
      cases.push({ letter: template.letter, hand, lines: strokeLines(writeGlyph(template.polylines, hand, seed, { height })) });
    }
  }
});

const times = [];
const byHand = new Map(hands.map((h) => [h, { right: 0, caseOnly: 0, none: 0, wrong: 0, total: 0 }]));
const confusions = new Map();
for (const c of cases) {
  const t = performance.now();
  const read = recogniseLetter(c.lines);
  times.push(performance.now() - t);
  const tally = byHand.get(c.hand);
  tally.total += 1;
  if (read?.letter === c.letter) tally.right += 1;
  else if (read && read.letter.toUpperCase() === c.letter.toUpperCase()) tally.caseOnly += 1;
  else if (!read) tally.none += 1;
  else tally.wrong += 1;
  if (read?.letter !== c.letter) {
    const key = `${c.letter}->${read?.letter ?? 'none'}`;
    confusions.set(key, (confusions.get(key) ?? 0) + 1);
  }
}

const scribbles = { tangles: [0, 0], curves: [0, 0] };
for (let seed = 1; seed <= 200; seed += 1) {
  // tangles: 15 to 30 turns over the box; curves: 6 to 9 turns, a shape that may well look like a letter
  const tangle = recogniseLetter(strokeLines(writeScribble(5000 + seed, 15 + (seed % 16))));
  const curve = recogniseLetter(strokeLines(writeScribble(9000 + seed, 6 + (seed % 4))));
  scribbles.tangles[0] += tangle ? 0 : 1;
  scribbles.tangles[1] += 1;
  scribbles.curves[0] += curve ? 0 : 1;
  scribbles.curves[1] += 1;
}

const pct = (n, d) => `${((100 * n) / d).toFixed(1)}%`;
let right = 0;
for (const [hand, t] of byHand) {
  right += t.right;
  console.log(`${hand.padEnd(8)} ${pct(t.right, t.total).padStart(6)} read right of ${t.total} (case only wrong ${t.caseOnly}, no letter ${t.none}, another letter ${t.wrong})`);
}
console.log(`all      ${pct(right, cases.length).padStart(6)} read right of ${cases.length} (${letterTemplates.length} templates x ${hands.length} hands x ${variants}, ${heights.join('/')} px high)`);
const top = [...confusions].sort((a, b) => b[1] - a[1]).slice(0, 10);
if (top.length > 0) console.log(`misreadings: ${top.map(([k, n]) => `${k} ${n}`).join(', ')}`);
console.log(`scribbles refused: tangles ${pct(...scribbles.tangles)} of ${scribbles.tangles[1]}, loose curves ${pct(...scribbles.curves)} of ${scribbles.curves[1]}`);

times.sort((a, b) => a - b);
const q = (k) => times[Math.min(times.length - 1, Math.floor(k * times.length))];
const mean = times.reduce((s, t) => s + t, 0) / times.length;
console.log(`time per letter: median ${q(0.5).toFixed(2)} ms, p95 ${q(0.95).toFixed(2)} ms, mean ${mean.toFixed(2)} ms (two a frame at most)`);
console.log(`machine: ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)} (times grow with the load)`);

// A frame's sync in a world of 300 recognised letters while one more stroke is drawn.
{
  const strokes = [];
  let id = 0;
  for (let i = 0; i < 300; i += 1) {
    const template = letterTemplates[i % letterTemplates.length];
    const seed = 1 + i;
    for (const w of writeGlyph(template.polylines, 'clean', seed, { x: (i % 20) * 100, y: Math.floor(i / 20) * 140, height: 90 })) {
      id += 1;
      strokes.push({ id, material: 'text-a', author: 'local', serial: id, recipe: 1, seed, startedAt: w.startedAt, points: w.points });
    }
  }
  const inscriptions = new LetterInscriptions();
  let frames = 0;
  const readStart = performance.now();
  do {
    inscriptions.sync(strokes, []);
    frames += 1;
  } while (inscriptions.key === undefined);
  const readMs = performance.now() - readStart;
  const live = { id: id + 1, material: 'text-a', author: 'local', serial: id + 1, recipe: 1, seed: 9999, startedAt: 0, points: [] };
  const path = writeGlyph(letterTemplates[0].polylines, 'clean', 1)[0].points;
  const syncTimes = [];
  for (let n = 1; n <= path.length; n += 1) {
    const growing = { ...live, points: path.slice(0, n) };
    const t = performance.now();
    inscriptions.sync([...strokes, growing], [growing]);
    syncTimes.push(performance.now() - t);
  }
  syncTimes.sort((a, b) => a - b);
  console.log(`world of 300 letters (${strokes.length} strokes): all read in ${frames} frames, ${readMs.toFixed(0)} ms; a frame while a stroke is drawn: median ${syncTimes[Math.floor(syncTimes.length / 2)].toFixed(2)} ms`);
}

// Prints how long the environment fields take to rebuild and to sample:
// the moisture and wind fields of many long strokes, and the phrase of a sound stroke.
// Run: node bench/environment/run.mjs
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('../../', import.meta.url));
const load = async (path) => (await runnerImport(root + path, { configFile: false, logLevel: 'error' })).module;

const { moistureField } = await load('frontend/scenery/moistureField.ts');
const { sampleField } = await load('frontend/scenery/FieldGrid.ts');
const { windField, windAt } = await load('frontend/finishes/windField.ts');
const { strokePhrase } = await load('frontend/sound/strokePhrase.ts');

function best(runs, fn) {
  let min = Infinity;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    fn();
    min = Math.min(min, performance.now() - t);
  }
  return min;
}

/** A wavy stroke across a 1920 by 1080 world, a point every 5 px. */
function stroke(id, material, size = 1) {
  const points = [];
  for (let i = 0; i < 400; i++) {
    points.push({ x: i * 5, y: 100 + ((id * 97) % 880) + Math.sin(i / 20) * 40, time: i * 16, pressure: 0.5, speed: 0.5, distance: i * 5 });
  }
  return { id, material, author: 'local', serial: id, recipe: 1, seed: id, startedAt: 0, points, ...(size === 1 ? {} : { size }) };
}

const fmt = (ms) => `${ms.toFixed(2)} ms`;
const waters = Array.from({ length: 40 }, (_, i) => stroke(i + 1, 'river', i % 4 === 0 ? 2 : 1));
const winds = Array.from({ length: 40 }, (_, i) => stroke(i + 1, i % 5 === 0 ? 'whirlwind' : 'gale'));

const moisture = moistureField(waters, 1920, 1080);
const wind = windField(winds, 1920, 1080);
console.log(`moisture field, 40 rivers of 2000 px: ${fmt(best(5, () => moistureField(waters, 1920, 1080)))}`);
console.log(`wind field, 40 wind strokes of 2000 px: ${fmt(best(5, () => windField(winds, 1920, 1080)))}`);
console.log(`100000 moisture samples: ${fmt(best(5, () => { for (let i = 0; i < 100000; i++) sampleField(moisture, i % 1920, i % 1080); }))}`);
console.log(`100000 wind samples: ${fmt(best(5, () => { for (let i = 0; i < 100000; i++) windAt(wind, i % 1920, i % 1080, i / 1000); }))}`);
console.log(`phrase of a 400-point sound stroke: ${fmt(best(20, () => strokePhrase(stroke(1, 'sound-bells'))))}`);

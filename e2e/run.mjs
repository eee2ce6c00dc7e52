// Runs every browser test module of this folder: each exports one or more
// async functions named "...Checks" that answer a list of {name, ok, detail}.
// Prints one line per check and closes with "e2e: N passed, N failed".
import { readdirSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
// A module that hangs fails instead of stalling the run; generous, as a busy machine draws
// the pages' frames slowly.
const moduleLimitMs = 1_200_000;
const skip = new Set(['run.mjs', 'harness.mjs']);

function withLimit(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

const only = process.argv.slice(2);
const files = readdirSync(here)
  .filter((f) => f.endsWith('.mjs') && !skip.has(f))
  .filter((f) => only.length === 0 || only.some((o) => f.includes(o)))
  .sort();

let passed = 0;
let failed = 0;
for (const file of files) {
  const mod = await import(pathToFileURL(`${here}${file}`).href);
  const suites = Object.entries(mod).filter(([name, fn]) => name.endsWith('Checks') && typeof fn === 'function');
  for (const [name, fn] of suites) {
    let checks;
    try {
      checks = await withLimit(Promise.resolve().then(fn), moduleLimitMs, `${file} ${name}`);
      if (!Array.isArray(checks) || checks.length === 0) checks = [{ name, ok: false, detail: 'ran no check' }];
    } catch (error) {
      checks = [{ name, ok: false, detail: error instanceof Error ? error.stack ?? error.message : String(error) }];
    }
    for (const c of checks) {
      if (c.ok) passed += 1;
      else failed += 1;
      console.log(`${c.ok ? 'ok  ' : 'FAIL'} ${file.replace(/\.mjs$/, '')}: ${c.name}${c.ok ? '' : `\n     ${c.detail}`}`);
    }
  }
}
console.log(`e2e: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

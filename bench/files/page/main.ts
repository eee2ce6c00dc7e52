// Inside the real program: writes and reads a 64 MiB file through the file
// commands, over the byte path and over base64 JSON, and writes the times to
// ~/Vorn/files-bench.json after each figure, so a slow run still tells what it measured.
import { bytesToBase64, base64ToBytes } from '../../../frontend/platform/base64';
import { commands } from '../../../frontend/platform/commands';
import { currentWindow, fs, invoke, path } from '../../../frontend/platform';
import { hasBytePath } from '../../../frontend/platform/shell';

const sizeBytes = 64 * 1024 * 1024;

async function best(runs: number, work: () => Promise<void>): Promise<number> {
  let min = Infinity;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    await work();
    min = Math.min(min, performance.now() - t);
  }
  return min;
}

async function run(results: Record<string, unknown>, save: () => Promise<void>): Promise<void> {
  const vorn = await path.join(await path.homeDir(), 'Vorn');
  const file = await path.join(vorn, 'bench.bin');
  const bytes = new Uint8Array(sizeBytes);
  for (let i = 0; i < sizeBytes; i++) bytes[i] = (i * 13 + (i >> 9)) & 255;
  Object.assign(results, { bytePath: hasBytePath(), sizeBytes });
  const figure = async (name: string, runs: number, work: () => Promise<void>) => {
    results[name] = await best(runs, work);
    await save();
  };
  await figure('byteWriteMs', 3, () => fs.writeFile(file, bytes));
  await figure('byteReadMs', 3, async () => {
    if ((await fs.readFile(file)).length !== sizeBytes) throw new Error('short read');
  });
  // The base64 JSON path is the slow one being replaced: one run each.
  await figure('jsonWriteMs', 1, () => invoke<null>(commands.fs.writeFile, { path: file, data: bytesToBase64(bytes) }).then(() => undefined));
  await figure('jsonReadMs', 1, async () => {
    if (base64ToBytes(await invoke<string>(commands.fs.readFile, { path: file })).length !== sizeBytes) throw new Error('short read');
  });
}

const results: Record<string, unknown> = {};
const save = async () => {
  await fs.writeTextFile(await path.join(await path.homeDir(), 'Vorn', 'files-bench.json'), JSON.stringify(results));
};
run(results, save)
  .catch(async (error: unknown) => {
    results.error = String(error);
    await save();
  })
  .finally(() => void currentWindow().destroy());

// Inside the real program: writes and reads a 64 MiB file through the file
// commands, over the byte path and over base64 JSON, and writes the times to
// ~/Vorn/files-bench.json.
import { bytesToBase64, base64ToBytes } from '../../../frontend/platform/base64';
import { commands } from '../../../frontend/platform/commands';
import { currentWindow, fs, invoke, path } from '../../../frontend/platform';
import { hasBytePath } from '../../../frontend/platform/shell';

const sizeBytes = 64 * 1024 * 1024;
const runs = 3;

async function best(work: () => Promise<void>): Promise<number> {
  let min = Infinity;
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    await work();
    min = Math.min(min, performance.now() - t);
  }
  return min;
}

async function run(): Promise<Record<string, unknown>> {
  const vorn = await path.join(await path.homeDir(), 'Vorn');
  const file = await path.join(vorn, 'bench.bin');
  const bytes = new Uint8Array(sizeBytes).map((_, i) => (i * 13 + (i >> 9)) & 255);
  const byteWriteMs = await best(() => fs.writeFile(file, bytes));
  const byteReadMs = await best(async () => {
    if ((await fs.readFile(file)).length !== sizeBytes) throw new Error('short read');
  });
  const jsonWriteMs = await best(() => invoke<null>(commands.fs.writeFile, { path: file, data: bytesToBase64(bytes) }).then(() => undefined));
  const jsonReadMs = await best(async () => {
    if (base64ToBytes(await invoke<string>(commands.fs.readFile, { path: file })).length !== sizeBytes) throw new Error('short read');
  });
  return { bytePath: hasBytePath(), sizeBytes, byteWriteMs, byteReadMs, jsonWriteMs, jsonReadMs };
}

const done = async (results: Record<string, unknown>) => {
  await fs.writeTextFile(await path.join(await path.homeDir(), 'Vorn', 'files-bench.json'), JSON.stringify(results));
  await currentWindow().destroy();
};
run().then(done, (error: unknown) => done({ error: String(error) }));

// Inside the real program: fills the library with 2,000 worlds (notes, a
// preview and some strokes each), then times listing them through the
// catalogue: a first run that builds it from the files, and later runs that
// read it back. Each run is a fresh catalogue, as after a start. Writes the
// figures to ~/Vorn/library-bench.json after each one.
import { createLibraryCatalog } from '../../../frontend/library/LibraryCatalog';
import { sortWorlds } from '../../../frontend/library/libraryNames';
import { ensureLibraryFolders, listLibraryWorlds, worldFilesWithStatus } from '../../../frontend/library/WorldLibrary';
import { currentWindow, fs, path } from '../../../frontend/platform';

const worldCount = 2000;
const strokePoints = 300;
const laterRuns = 3;

function previewDataUrl(): string {
  const canvas = document.createElement('canvas');
  canvas.width = 320;
  canvas.height = 180;
  const context = canvas.getContext('2d')!;
  const gradient = context.createLinearGradient(0, 0, 320, 180);
  gradient.addColorStop(0, '#2a7fbf');
  gradient.addColorStop(1, '#e8c170');
  context.fillStyle = gradient;
  context.fillRect(0, 0, 320, 180);
  return canvas.toDataURL('image/jpeg', 0.8);
}

const uuid = (n: number) => `00000000-0000-4000-8000-${n.toString(16).padStart(12, '0')}`;

function worldText(n: number, preview: string): string {
  const points = Array.from({ length: strokePoints }, (_, i) => ({ x: i * 3, y: 200 + (i % 17), time: i * 16, pressure: 0.5, speed: 0.4, distance: i * 3 }));
  return JSON.stringify({
    format: 'vorn-world',
    id: uuid(n),
    created: '2026-03-01T10:00:00Z',
    saved: '2026-03-02T10:00:00Z',
    zone: 'Europe/Paris',
    worked: 60000 + n,
    preview,
    strokes: [{ id: 1, material: 'river', author: 'local', serial: 1, recipe: 1, seed: n, startedAt: 0, points }],
  });
}

async function run(results: Record<string, unknown>, save: () => Promise<void>): Promise<void> {
  const folders = await ensureLibraryFolders();
  const preview = previewDataUrl();
  for (let n = 1; n <= worldCount; n += 1) await fs.writeTextFile(`${folders.worlds}/World ${n}.vorn`, worldText(n, preview));
  results.worlds = worldCount;
  results.worldBytes = worldText(1, preview).length;

  const timeRun = async () => {
    const catalog = createLibraryCatalog();
    const t0 = performance.now();
    const listed = sortWorlds((await catalog.syncLibraryCatalog()) ?? []);
    const listMs = performance.now() - t0;
    const first = listed[0];
    const url = first?.previewFile ? await catalog.previewUrl(first.previewFile) : undefined;
    const firstCardMs = performance.now() - t0;
    if (url) URL.revokeObjectURL(url);
    for (const world of listed) {
      const each = world.previewFile ? await catalog.previewUrl(world.previewFile) : undefined;
      if (each) URL.revokeObjectURL(each);
    }
    return { count: listed.length, listMs, firstCardMs, allPreviewsMs: performance.now() - t0 };
  };

  results.firstRun = await timeRun();
  await save();
  const phase = async (work: () => Promise<unknown>) => {
    const t = performance.now();
    await work();
    return performance.now() - t;
  };
  const catalogFile = `${await path.homeDir()}/Vorn/Catalog/catalog.json`;
  results.phases = {
    statWorldsMs: await phase(() => worldFilesWithStatus(folders.worlds)),
    readCatalogMs: await phase(() => createLibraryCatalog().readCatalog()),
    readCatalogBytesMs: await phase(() => fs.readFile(catalogFile)),
  };
  await save();
  const later = [];
  for (let i = 0; i < laterRuns; i += 1) later.push(await timeRun());
  results.laterRuns = later;
  await save();
  const t0 = performance.now();
  results.plainListing = { count: (await listLibraryWorlds())?.length ?? 0, ms: performance.now() - t0 };
  await save();
}

const results: Record<string, unknown> = {};
const save = async () => fs.writeTextFile(`${await path.homeDir()}/Vorn/library-bench.json`, JSON.stringify(results));
run(results, save)
  .catch((error: unknown) => {
    results.error = `${String(error)}\n${(error as Error)?.stack ?? ''}`;
  })
  .then(() => save().catch(() => undefined))
  .finally(() => void currentWindow().destroy());

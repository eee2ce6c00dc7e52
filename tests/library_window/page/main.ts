// Runs inside the real program's web view over a temporary home folder: saves,
// renames, Save As and deletes library worlds through the shell's file
// service, notes them in the catalogue with a real preview, syncs, shows the
// preview, seeds and changes the recent worlds, and writes what happened to
// ~/Vorn/library-probe.json; then closes.
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { createLibraryCatalog, noteWorldRenamed, noteWorldSaved, readCatalog, syncLibraryCatalog } from '../../../frontend/library/LibraryCatalog';
import { PreviewImage } from '../../../frontend/library/PreviewImage';
import { addRecentWorld, fileRefOf, loadRecentWorlds, moveRecentWorld } from '../../../frontend/library/RecentWorlds';
import { deleteLibraryWorld, listLibraryWorlds, renameLibraryWorld, saveLibraryWorldAs, saveNewLibraryWorld } from '../../../frontend/library/WorldLibrary';
import { currentWindow, fs, path } from '../../../frontend/platform';
import { reopenFile } from '../../../frontend/storage/files';

const results: Record<string, unknown> = {};
const worldId = '7d3c1a2b-4e5f-4a6b-8c7d-9e0f1a2b3c4d';

function jpegDataUrl(): string {
  const canvas = document.createElement('canvas');
  canvas.width = 64;
  canvas.height = 36;
  const context = canvas.getContext('2d')!;
  context.fillStyle = '#2a7fbf';
  context.fillRect(0, 0, 64, 36);
  return canvas.toDataURL('image/jpeg', 0.8);
}

const worldText = (label: string, notes: Record<string, unknown> = {}) =>
  JSON.stringify({ format: 'vorn-world', label, created: '2026-03-01T10:00:00Z', saved: '2026-03-02T10:00:00Z', ...notes });

/** Resolves once `check` holds, looking again on each animation frame. */
function until<T>(check: () => T | undefined): Promise<T> {
  return new Promise((resolve) => {
    const look = () => {
      const value = check();
      if (value !== undefined) resolve(value);
      else requestAnimationFrame(look);
    };
    look();
  });
}

async function run(): Promise<void> {
  const home = await path.homeDir();
  const worlds = await path.join(home, 'Vorn', 'Worlds');

  // A first run: the recent list is seeded from the library's own worlds, newest first, no gifts.
  results.seeded = (await loadRecentWorlds()).map((e) => e.name);

  const first = await saveNewLibraryWorld('Island', worldText('first'));
  const second = await saveNewLibraryWorld('island', worldText('second'));
  results.saved = [first?.name, second?.name];

  results.caseRename = await renameLibraryWorld(first!.native!, 'ISLAND 1');
  results.caseClash = await renameLibraryWorld(`${worlds}/Lake.vorn`, 'lake');
  results.nameClash = await renameLibraryWorld(`${worlds}/Lake.vorn`, 'island 2');

  // The folder "Blocked.vorn" (made by the test) cannot be written: the Save As fails and the world stays.
  results.blockedSaveAs = await saveLibraryWorldAs(second, 'Blocked', worldText('lost'));
  results.afterBlocked = await fs.readTextFile(second!.native!).then((text) => JSON.parse(text).label, String);
  const preview = jpegDataUrl();
  const saveAs = await saveLibraryWorldAs(second, 'Pond', worldText('pond', { id: worldId, preview }));
  results.saveAs = saveAs;
  if (saveAs.status === 'saved') {
    await noteWorldSaved(saveAs.file, worldText('pond', { id: worldId, preview }), second);
    await addRecentWorld(saveAs.file);
  }
  results.giftSaveAs = await saveLibraryWorldAs({ name: 'Present.vorn', native: `${worlds}/Gifts/Present.vorn` }, 'Kept present', worldText('gift'));

  results.synced = await syncLibraryCatalog();
  results.catalog = await readCatalog();
  results.listed = (await listLibraryWorlds())?.map((w) => w.name);

  // The preview shows from the catalogue's JPEG.
  createRoot(document.getElementById('preview')!).render(createElement(PreviewImage, { file: `${worldId}.jpg`, version: 1 }));
  results.previewSize = await until(() => {
    const image = document.querySelector<HTMLImageElement>('#preview img');
    return image?.complete && image.naturalWidth > 0 ? [image.naturalWidth, image.naturalHeight] : undefined;
  });

  const renamed = await renameLibraryWorld(`${worlds}/Pond.vorn`, 'Still pond');
  if (renamed.status === 'saved') await noteWorldRenamed(`${worlds}/Pond.vorn`, renamed.file.native!);
  if (renamed.status === 'saved') results.movedRecents = (await moveRecentWorld(`${worlds}/Pond.vorn`, renamed.file)).map((e) => e.name);
  const recents = await loadRecentWorlds();
  results.reopened = await reopenFile(fileRefOf(recents[0]!)).then((r) => (r.status === 'ok' ? JSON.parse(r.text).label : r.status));

  await deleteLibraryWorld(`${worlds}/ISLAND 1.vorn`);
  results.outsideDelete = await deleteLibraryWorld(`${home}/Vorn/outside.vorn`).then(
    () => 'deleted',
    (e: Error) => e.message,
  );
  results.afterDelete = (await listLibraryWorlds())?.map((w) => w.name);
  // The next run reads the catalogue back through the shell's scopes.
  results.nextRunFiles = (await createLibraryCatalog().readCatalog()).worlds.map((r) => r.file);
}

run()
  .catch((error: unknown) => {
    results.error = `${String(error)}\n${(error as Error)?.stack ?? ''}`;
  })
  .then(async () => {
    await fs.writeTextFile(`${await path.homeDir()}/Vorn/library-probe.json`, JSON.stringify(results)).catch(() => undefined);
  })
  .finally(() => void currentWindow().destroy());

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeShell, type FakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import { createLibraryCatalog, type LibraryCatalogStore } from './LibraryCatalog';

const worlds = '/home/painter/Vorn/Worlds';
const gifts = `${worlds}/Gifts`;
const catalogFile = '/home/painter/Vorn/Catalog/catalog.json';
const previews = '/home/painter/Vorn/Catalog/previews';
const lakeId = '0b5f6a2e-1c3d-4e5f-8a9b-0c1d2e3f4a5b';
const jpeg = 'data:image/jpeg;base64,/9j/4AAQSkZJRg==';
const gift = { from: 'ada', to: 'bo', sentAt: '2026-01-02T03:04:05Z', message: 'For you' };

function worldText(notes: Record<string, unknown> = {}): string {
  return JSON.stringify({ format: 'vorn-world', created: '2026-01-01T00:00:00Z', saved: '2026-01-02T00:00:00Z', ...notes });
}

let shell: FakeShell;
let disk: MemoryFiles;
let catalog: LibraryCatalogStore;
let remove: () => void;

beforeEach(() => {
  const fake = installFakeShell();
  shell = fake.shell;
  remove = fake.remove;
  disk = new MemoryFiles().install(shell);
  disk.addFolder(gifts);
  catalog = createLibraryCatalog();
});
afterEach(() => remove());

const stored = () => JSON.parse(disk.text(catalogFile) ?? 'null');
const readsOf = (path: string) => shell.calls.filter((c) => (c.command === 'plugin:fs|read_text_file' || c.command === 'plugin:fs|read_file') && c.args.path === path).length;
/** The catalogue as the next run reads it. */
const nextRun = () => createLibraryCatalog();

describe('noting saves', () => {
  it('records a saved world with its notes and preview, compactly', async () => {
    disk.put(`${worlds}/Lake.vorn`, '', 4000);
    await catalog.noteWorldSaved({ name: 'Lake.vorn', native: `${worlds}/Lake.vorn` }, worldText({ id: lakeId, preview: jpeg, zone: 'Europe/Paris', worked: 90000 }));
    expect(disk.text(catalogFile)).not.toContain('\n');
    expect(stored()).toEqual({
      format: 'vorn-catalog',
      version: 1,
      given: [],
      worlds: [
        {
          file: 'Lake.vorn',
          folder: 'worlds',
          modified: 4000,
          isNew: false,
          id: lakeId,
          created: Date.parse('2026-01-01T00:00:00Z'),
          saved: Date.parse('2026-01-02T00:00:00Z'),
          zone: 'Europe/Paris',
          worked: 90000,
          preview: `${lakeId}.jpg`,
        },
      ],
    });
    expect(disk.files.get(`${previews}/${lakeId}.jpg`)?.bytes.slice(0, 2)).toEqual(new Uint8Array([0xff, 0xd8]));
  });

  it('drops the replaced file and its preview after a Save As', async () => {
    disk.put(`${worlds}/Lake.vorn`, '');
    await catalog.noteWorldSaved({ name: 'Lake.vorn', native: `${worlds}/Lake.vorn` }, worldText({ id: lakeId, preview: jpeg }));
    disk.put(`${worlds}/Pond.vorn`, '');
    await catalog.noteWorldSaved({ name: 'Pond.vorn', native: `${worlds}/Pond.vorn` }, { saved: '2026-02-01T00:00:00Z' }, { name: 'Lake.vorn', native: `${worlds}/Lake.vorn` });
    expect(stored().worlds.map((r: { file: string }) => r.file)).toEqual(['Pond.vorn']);
    expect(disk.namesIn(previews)).toEqual([]);
  });

  it('ignores files outside the library and swallows a full disk, keeping the record for the run', async () => {
    await catalog.noteWorldSaved({ name: 'Far.vorn', native: '/home/painter/Far.vorn' }, worldText());
    expect(disk.text(catalogFile)).toBeUndefined();
    disk.put(`${worlds}/Lake.vorn`, '');
    disk.fullDisk();
    await expect(catalog.noteWorldSaved({ name: 'Lake.vorn', native: `${worlds}/Lake.vorn` }, worldText({ id: lakeId, preview: jpeg }))).resolves.toBeUndefined();
    const kept = (await catalog.readCatalog()).worlds;
    expect(kept).toHaveLength(1);
    expect(kept[0]!.preview).toBeUndefined();
  });

  it('runs notes one after another in the order they were queued', async () => {
    disk.put(`${worlds}/Lake.vorn`, '');
    void catalog.noteWorldSaved({ name: 'Lake.vorn', native: `${worlds}/Lake.vorn` }, worldText());
    void catalog.noteWorldRenamed(`${worlds}/Lake.vorn`, `${worlds}/Pond.vorn`);
    await catalog.noteWorldDeleted(`${worlds}/Pond.vorn`);
    expect(stored().worlds).toEqual([]);
  });

  it('keeps the record across a rename, also of letter case only', async () => {
    disk.put(`${worlds}/Lake.vorn`, '');
    await catalog.noteWorldSaved({ name: 'Lake.vorn', native: `${worlds}/Lake.vorn` }, worldText({ id: lakeId }));
    await catalog.noteWorldRenamed(`${worlds}/Lake.vorn`, `${worlds}/lake.vorn`);
    expect(stored().worlds).toMatchObject([{ file: 'lake.vorn', id: lakeId }]);
  });

  it('keeps what a sent gift left in Outgoing, by giver ignoring case', async () => {
    await catalog.noteGiftGiven('Lake.vorn', 'gift_1', 'Ada');
    await catalog.noteGiftGiven('lake.vorn', 'gift_2', 'Ada');
    await catalog.noteGiftGiven('Pond.vorn', 'gift_3', 'bo');
    await catalog.noteGiftGiven('Bad.vorn', 'no spaces allowed', 'bo');
    expect(await catalog.giftsGivenBy('ADA')).toEqual([{ file: 'lake.vorn', id: 'gift_2' }]);
    await catalog.forgetGiftGiven('POND.vorn');
    expect(await nextRun().giftsGivenBy('bo')).toEqual([]);
  });

  it('answers at once outside the shell', async () => {
    remove();
    expect(await catalog.giftsGivenBy('ada')).toEqual([]);
    expect(await catalog.syncLibraryCatalog()).toBeUndefined();
    expect(await catalog.previewUrl(`${lakeId}.jpg`)).toBeUndefined();
    expect(shell.calls).toEqual([]);
  });
});

describe('reading the stored catalogue', () => {
  it('keeps only valid records, the later of two with one name', async () => {
    disk.put(
      catalogFile,
      JSON.stringify({
        format: 'vorn-catalog',
        version: 1,
        worlds: [
          { file: 'Lake.vorn', folder: 'worlds', modified: 1, isNew: true, id: lakeId },
          { file: 'Lake.vorn', folder: 'worlds', modified: 2, isNew: false, created: 9e15, preview: '../x.jpg' },
          { file: '.hidden.vorn', folder: 'worlds', modified: 1 },
          { file: 'Bell\u0007.vorn', folder: 'worlds', modified: 1 },
          { file: ' Pad.vorn', folder: 'worlds', modified: 1 },
          { file: 'Lake.json', folder: 'worlds', modified: 1 },
          { file: 'Gift.vorn', folder: 'elsewhere', modified: -5, isNew: true, gift, zone: 'Not/AZone', worked: -1 },
          'nothing',
        ],
        given: [{ file: 'Lake.vorn', id: 'g1', by: 'not a name' }],
      }),
    );
    expect((await catalog.readCatalog()).worlds).toEqual([
      { file: 'Lake.vorn', folder: 'worlds', modified: 2, isNew: false },
      { file: 'Gift.vorn', folder: 'worlds', modified: 0, isNew: true, gift },
    ]);
    expect((await catalog.readCatalog()).given).toEqual([]);
  });

  it.each([
    ['another version', JSON.stringify({ format: 'vorn-catalog', version: 2, worlds: [{ file: 'Old.vorn', folder: 'worlds', modified: 1, isNew: false }], given: [] })],
    ['another format', JSON.stringify({ format: 'other', version: 1, worlds: [], given: [] })],
    ['no JSON', '{"format": "vorn-catalog"'],
    ['bytes that are not UTF-8', new Uint8Array([0x7b, 0xff, 0xfe, 0x7d])],
  ])('reads %s as empty and rewrites it from the folders at the next sync', async (_, content) => {
    disk.put(catalogFile, content);
    disk.put(`${worlds}/Lake.vorn`, worldText(), 7000);
    expect((await catalog.readCatalog()).worlds).toEqual([]);
    expect((await catalog.syncLibraryCatalog())?.map((w) => w.name)).toEqual(['Lake']);
    expect(stored()).toMatchObject({ format: 'vorn-catalog', version: 1, worlds: [{ file: 'Lake.vorn', modified: 7000 }] });
  });
});

describe('syncing with the folders', () => {
  beforeEach(async () => {
    disk.put(`${worlds}/Lake.vorn`, worldText({ id: lakeId, preview: jpeg }), 1000);
    disk.put(`${worlds}/Plain.vorn`, 'not a world at all', 2000);
    await catalog.syncLibraryCatalog();
  });

  it('answers every world with what its record knows, the worlds folder first', async () => {
    disk.put(`${gifts}/Present.vorn`, worldText({ gift }), 500);
    expect(await nextRun().syncLibraryCatalog()).toEqual([
      {
        name: 'Lake',
        native: `${worlds}/Lake.vorn`,
        modified: 1000,
        id: lakeId,
        created: Date.parse('2026-01-01T00:00:00Z'),
        saved: Date.parse('2026-01-02T00:00:00Z'),
        previewFile: `${lakeId}.jpg`,
      },
      { name: 'Plain', native: `${worlds}/Plain.vorn`, modified: 2000 },
      { name: 'Present', native: `${gifts}/Present.vorn`, modified: 500, created: Date.parse('2026-01-01T00:00:00Z'), saved: Date.parse('2026-01-02T00:00:00Z'), gift },
    ]);
  });

  it('reads again only a world whose modification time changed', async () => {
    const writes = shell.callsOf('plugin:fs|write_file').length;
    const again = nextRun();
    await again.syncLibraryCatalog();
    expect(readsOf(`${worlds}/Lake.vorn`)).toBe(1);
    expect(shell.callsOf('plugin:fs|write_file').length).toBe(writes);
    disk.put(`${worlds}/Lake.vorn`, worldText({ id: lakeId, preview: jpeg, zone: 'Asia/Tokyo' }), 3000);
    const [lake] = (await again.syncLibraryCatalog())!;
    expect(readsOf(`${worlds}/Lake.vorn`)).toBe(2);
    expect(lake!.modified).toBe(3000);
    expect(stored().worlds[0]).toMatchObject({ file: 'Lake.vorn', zone: 'Asia/Tokyo' });
  });

  it('rebuilds a preview deleted by hand and deletes one no record references', async () => {
    disk.files.delete(`${previews}/${lakeId}.jpg`);
    disk.put(`${previews}/orphan.jpg`, 'x');
    disk.put(`${previews}/notes.txt`, 'x');
    await nextRun().syncLibraryCatalog();
    expect(readsOf(`${worlds}/Lake.vorn`)).toBe(2);
    expect(disk.namesIn(previews)).toEqual([`${lakeId}.jpg`, 'notes.txt']);
  });

  it('keeps the record of a file renamed outside in letter case only, with its new case', async () => {
    disk.files.set(`${worlds}/LAKE.vorn`, disk.files.get(`${worlds}/Lake.vorn`)!);
    disk.files.delete(`${worlds}/Lake.vorn`);
    const listed = await nextRun().syncLibraryCatalog();
    expect(readsOf(`${worlds}/LAKE.vorn`)).toBe(0);
    expect(listed?.[0]).toMatchObject({ name: 'LAKE', id: lakeId, native: `${worlds}/LAKE.vorn` });
    expect(stored().worlds[0].file).toBe('LAKE.vorn');
  });

  it('drops the record and preview of a world deleted outside', async () => {
    disk.files.delete(`${worlds}/Lake.vorn`);
    expect((await nextRun().syncLibraryCatalog())?.map((w) => w.name)).toEqual(['Plain']);
    expect(stored().worlds.map((r: { file: string }) => r.file)).toEqual(['Plain.vorn']);
    expect(disk.namesIn(previews)).toEqual([]);
  });

  it('lists a world that vanishes between listing and reading without its notes', async () => {
    disk.put(`${worlds}/Gone.vorn`, worldText({ id: lakeId }), 4000);
    disk.fail((command, path) => (path.endsWith('Gone.vorn') && command !== 'read_dir' ? 'No such file' : undefined));
    const listed = await nextRun().syncLibraryCatalog();
    expect(listed?.find((w) => w.name === 'Gone')).toEqual({ name: 'Gone', native: `${worlds}/Gone.vorn`, modified: 0 });
  });

  it('reads neither a catalogue past 64 MiB nor a world past 32 MiB', async () => {
    const padded = (text: string, bytes: number) => {
      const out = new Uint8Array(bytes).fill(0x20);
      out.set(new TextEncoder().encode(text));
      return out;
    };
    disk.put(catalogFile, padded(disk.text(catalogFile)!, 64 * 1024 * 1024 + 1));
    disk.put(`${worlds}/Huge.vorn`, padded(worldText({ id: lakeId }), 32 * 1024 * 1024 + 1), 5000);
    const listed = await nextRun().syncLibraryCatalog();
    expect(readsOf(catalogFile)).toBe(0);
    expect(readsOf(`${worlds}/Huge.vorn`)).toBe(0);
    expect(listed?.find((w) => w.name === 'Huge')).toEqual({ name: 'Huge', native: `${worlds}/Huge.vorn`, modified: 5000 });
    expect(stored().worlds).toHaveLength(3);
  });

  it('answers none when a folder cannot be listed', async () => {
    disk.fail((command) => (command === 'read_dir' ? 'Permission denied' : undefined));
    expect(await nextRun().syncLibraryCatalog()).toBeUndefined();
  });

  it('hands out a preview as an object URL', async () => {
    const url = await catalog.previewUrl(`${lakeId}.jpg`);
    expect(url).toMatch(/^blob:/);
    URL.revokeObjectURL(url!);
    expect(await catalog.previewUrl('missing.jpg')).toBeUndefined();
    expect(await catalog.previewUrl('../catalog.json')).toBeUndefined();
  });
});

describe('received gifts', () => {
  const present = { name: 'Present.vorn', native: `${gifts}/Present.vorn` };

  it('stay new across syncs and changes until opened', async () => {
    disk.put(present.native, worldText({ gift }), 100);
    await catalog.noteGiftReceived('Present.vorn', worldText({ gift }));
    expect((await nextRun().syncLibraryCatalog())?.[0]?.isNew).toBe(true);
    disk.put(present.native, worldText({ gift, zone: 'Asia/Tokyo' }), 200);
    const again = nextRun();
    expect((await again.syncLibraryCatalog())?.[0]).toMatchObject({ isNew: true, modified: 200 });
    await again.noteGiftOpened(present);
    expect((await nextRun().syncLibraryCatalog())?.[0]?.isNew).toBeUndefined();
  });

  it('are not new without a gift note, and opening one that is not new writes nothing', async () => {
    disk.put(present.native, worldText(), 100);
    await catalog.noteGiftReceived('Present.vorn', worldText());
    expect(stored().worlds[0].isNew).toBe(false);
    const writes = shell.callsOf('plugin:fs|write_file').length;
    await catalog.noteGiftOpened(present);
    expect(shell.callsOf('plugin:fs|write_file').length).toBe(writes);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { commands } from '../platform/commands';
import { installFakeShell, type FakeShell } from '../testSupport/FakeShell';
import { base64ToBytes } from '../platform/base64';
import { baseName, defaultFileName, exportFile, openFile, reopenFile, saveFile, withExtension, type FileKind } from './files';

const blob = (text: string) => new Blob([text], { type: 'text/plain' });
const written = (shell: FakeShell) => shell.callsOf(commands.fs.writeFile).map((c) => ({ path: c.args.path, text: new TextDecoder().decode(base64ToBytes(String(c.args.data))) }));

describe('names', () => {
  it.each([
    ['/home/ann/Vorn/Worlds/Meadow.vorn', 'Meadow.vorn'],
    ['C:\\Users\\ann\\river.png', 'river.png'],
    ['/trailing/slash/', 'slash'],
    ['plain', 'plain'],
    ['///', '///'],
  ])('baseName of %s is %s', (path, name) => expect(baseName(path)).toBe(name));

  it.each<[string, FileKind, string]>([
    ['world.old.png', 'jpeg', 'world.old.jpg'],
    ['.hidden', 'jpeg', '.hidden.jpg'],
    ['shot', 'webp', 'shot.webp'],
    ['clip.webm', 'mp4', 'clip.mp4'],
  ])('a download of %s as %s is named %s', (name, kind, expected) => expect(withExtension(name, kind)).toBe(expected));

  it.each<[FileKind, string]>([
    ['jpeg', 'vorn-2025-03-07-0905.jpg'],
    ['screenshot', 'vorn-2025-03-07-0905.png'],
    ['painting', 'vorn-2025-03-07-0905.vorn'],
    ['mp4', 'vorn-2025-03-07-0905.mp4'],
  ])('defaultFileName of %s at 09:05 on 7 March 2025 is %s', (kind, name) => expect(defaultFileName(kind, new Date(2025, 2, 7, 9, 5))).toBe(name));
});

describe('in the desktop shell', () => {
  let shell: FakeShell;
  let remove: () => void;
  let chosen: string | null;
  beforeEach(() => {
    ({ shell, remove } = installFakeShell());
    chosen = '/home/ann/Pictures/picked.JPG';
    shell.on(commands.dialog.save, () => chosen).on(commands.fs.writeFile, () => null);
  });
  afterEach(() => remove());

  it('exports the kind the chosen name ends with, and refuses a name no kind has', async () => {
    const made: FileKind[] = [];
    const make = async (kind: FileKind) => {
      made.push(kind);
      return blob(kind);
    };
    const result = await exportFile(['screenshot', 'jpeg'], 'vorn.png', make);
    expect(result).toEqual({ status: 'saved', kind: 'jpeg', file: { name: 'picked.JPG', native: chosen } });
    expect(written(shell)).toEqual([{ path: chosen, text: 'jpeg' }]);
    expect(shell.callsOf(commands.dialog.save)[0]!.args.options).toEqual({
      defaultPath: 'vorn.png',
      filters: [
        { name: 'PNG image', extensions: ['png'] },
        { name: 'JPEG image', extensions: ['jpg'] },
      ],
    });

    chosen = '/home/ann/Pictures/picked.gif';
    expect(await exportFile(['screenshot', 'jpeg'], 'vorn.png', make)).toEqual({ status: 'failed' });
    expect(made).toEqual(['jpeg']);
    expect(written(shell)).toHaveLength(1);
  });

  it('answers cancelled and writes nothing when the dialog is dismissed', async () => {
    chosen = null;
    const content = vi.fn(async () => blob('world'));
    expect(await saveFile('painting', 'w.vorn', content())).toEqual({ status: 'cancelled' });
    expect(await exportFile(['screenshot'], 'a.png', content)).toEqual({ status: 'cancelled' });
    expect(written(shell)).toEqual([]);
  });

  it('writes back to a known file without asking, and fails on empty content or a refused write', async () => {
    const file = { name: 'Meadow.vorn', native: '/home/ann/Vorn/Worlds/Meadow.vorn' };
    expect(await saveFile('painting', 'x.vorn', blob('{"a":1}'), file)).toEqual({ status: 'saved', file });
    expect(shell.callsOf(commands.dialog.save)).toHaveLength(0);
    expect(written(shell)).toEqual([{ path: file.native, text: '{"a":1}' }]);

    expect(await saveFile('painting', 'x.vorn', Promise.resolve(new Blob([])), file)).toEqual({ status: 'failed' });
    shell.on(commands.fs.writeFile, () => {
      throw new Error('path is outside the allowed folders');
    });
    expect(await saveFile('painting', 'x.vorn', blob('x'), file)).toEqual({ status: 'failed' });
  });

  it('opens one chosen file as text and reopens it by path', async () => {
    shell.on(commands.dialog.open, () => '/home/ann/Vorn/Worlds/Reef.vorn').on(commands.fs.readTextFile, () => '{"format":"vorn"}');
    const opened = await openFile('painting');
    expect(opened).toEqual({ status: 'ok', text: '{"format":"vorn"}', file: { name: 'Reef.vorn', native: '/home/ann/Vorn/Worlds/Reef.vorn' } });
    expect(shell.callsOf(commands.dialog.open)[0]!.args.options).toEqual({
      multiple: false,
      directory: false,
      filters: [{ name: 'Vorn world', extensions: ['vorn'] }],
    });
    shell.on(commands.dialog.open, () => null);
    expect(await openFile('painting')).toEqual({ status: 'cancelled' });
    shell.on(commands.fs.readTextFile, () => {
      throw new Error('No such file');
    });
    expect(await reopenFile({ name: 'Reef.vorn', native: '/gone/Reef.vorn' })).toEqual({ status: 'failed' });
    expect(await reopenFile({ name: 'nothing' })).toEqual({ status: 'failed' });
  });
});

describe('in a plain browser', () => {
  let clicked: { name: string; href: string }[];
  beforeEach(() => {
    clicked = [];
    vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:vorn/1');
    vi.spyOn(URL, 'revokeObjectURL').mockReturnValue(undefined);
    const link = { href: '', download: '', rel: '', style: {}, remove: () => undefined, click: () => clicked.push({ name: link.download, href: link.href }) };
    vi.stubGlobal('document', { createElement: () => link, body: { append: () => undefined } });
  });
  it('downloads without claiming the world was saved', async () => {
    expect(await saveFile('painting', 'vorn-2025-03-07-0905.vorn', blob('{}'))).toEqual({ status: 'downloaded' });
    expect(await exportFile(['jpeg', 'screenshot'], 'world.old.png', async () => blob('j'))).toEqual({ status: 'downloaded', kind: 'jpeg' });
    expect(clicked).toEqual([
      { name: 'vorn-2025-03-07-0905.vorn', href: 'blob:vorn/1' },
      { name: 'world.old.jpg', href: 'blob:vorn/1' },
    ]);
  });

  it('writes through a save picker and treats a dismissed picker as cancelled', async () => {
    const chunks: Blob[] = [];
    const handle = {
      name: 'mine.vorn',
      getFile: async () => new File(['{}'], 'mine.vorn'),
      createWritable: async () => ({ write: async (b: Blob) => void chunks.push(b), close: async () => undefined }),
    };
    vi.stubGlobal('showSaveFilePicker', async () => handle);
    expect(await saveFile('painting', 'w.vorn', blob('{"w":1}'))).toEqual({ status: 'saved', file: { name: 'mine.vorn', handle } });
    expect(await chunks[0]!.text()).toBe('{"w":1}');
    vi.stubGlobal('showSaveFilePicker', async () => {
      throw new DOMException('The user aborted a request.', 'AbortError');
    });
    expect(await saveFile('painting', 'w.vorn', blob('{}'))).toEqual({ status: 'cancelled' });
  });

  it('reopens a handle only once its read permission is granted', async () => {
    const handle = {
      name: 'mine.vorn',
      getFile: async () => new File(['{"ok":true}'], 'mine.vorn'),
      createWritable: async () => ({ write: async () => undefined, close: async () => undefined }),
      queryPermission: async () => 'prompt' as PermissionState,
      requestPermission: vi.fn(async () => 'denied' as PermissionState),
    };
    expect(await reopenFile({ name: 'mine.vorn', handle })).toEqual({ status: 'cancelled' });
    handle.requestPermission.mockResolvedValue('granted');
    expect(await reopenFile({ name: 'mine.vorn', handle })).toEqual({ status: 'ok', text: '{"ok":true}', file: { name: 'mine.vorn', handle } });
  });
});

// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Blob as NodeBlob } from 'node:buffer';
import { useRef } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { setUpLanguages } from '../i18n';
import { noteWorldSaved } from '../library/LibraryCatalog';
import { addRecentWorld, removeRecentWorld, type RecentEntry } from '../library/RecentWorlds';
import { commands } from '../platform/commands';
import type { FileRef } from '../storage/files';
import { installFakeShell, type FakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import { useFileCommands, type FileCommands } from './useFileCommands';

vi.mock('../library/LibraryCatalog', () => ({ noteWorldSaved: vi.fn(async () => undefined), noteGiftOpened: vi.fn(async () => undefined) }));
vi.mock('../library/RecentWorlds', async (original) => ({
  ...(await original<typeof import('../library/RecentWorlds')>()),
  addRecentWorld: vi.fn(async () => []),
  removeRecentWorld: vi.fn(async () => []),
  moveRecentWorld: vi.fn(async () => []),
}));

const worlds = '/home/painter/Vorn/Worlds';
const notAWorld = 'not a world';

/** The canvas as the commands see it; a replaced world moves the history scope as the real one reports. */
function fakeCanvas(options: { dirty?: boolean; world?: string; scene?: unknown; ended?: boolean } = {}) {
  const canvas = {
    engine: { world: options.world ?? 'island', scene: options.scene },
    dirty: options.dirty ?? false,
    replaced: () => undefined as void,
    isDirty: vi.fn(() => canvas.dirty),
    exportPaintingWithNotes: vi.fn(async () => ({ text: '{"format":"vorn"}', notes: { id: 'w1' } })),
    exportPainting: vi.fn(async () => '{"format":"vorn","exported":true}'),
    openPainting: vi.fn((text: string) => {
      if (text === notAWorld) return false;
      canvas.replaced();
      return true;
    }),
    newPainting: vi.fn((world: string) => {
      if (world === canvas.engine.world && !options.scene) return false;
      canvas.replaced();
      return true;
    }),
    markSaved: vi.fn(() => {
      canvas.dirty = false;
    }),
    chimeSaved: vi.fn(),
    endSession: vi.fn(async () => options.ended ?? true),
    fileChanged: vi.fn(),
    recoverPainting: vi.fn(async () => {
      canvas.replaced();
      return { file: { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` } };
    }),
    discardRecovery: vi.fn(async () => undefined),
  };
  return canvas;
}
type FakeCanvas = ReturnType<typeof fakeCanvas>;

let commandsOf: FileCommands;
let fileRef: { current: FileRef | null };
let scopeRef: { current: number };
const notices: string[] = [];
const invites: (() => boolean)[] = [];
let shared = false;

function Host({ canvas, file = null, recent = [] }: { canvas: FakeCanvas; file?: FileRef | null; recent?: RecentEntry[] }) {
  const currentFile = useRef<FileRef | null>(file);
  const seenScope = useRef(1);
  fileRef = currentFile;
  scopeRef = seenScope;
  // As the root's change callback: another world forgets the file.
  canvas.replaced = () => {
    seenScope.current += 1;
    currentFile.current = null;
  };
  commandsOf = useFileCommands({
    canvas: () => canvas as unknown as PaintingCanvas,
    currentFile,
    seenScope,
    showNotice: (text) => notices.push(text),
    inSharedWorld: () => shared,
    worldsChanged: () => undefined,
    recent: () => recent,
    invite: (stillOpen) => invites.push(stillOpen),
  });
  return <>{commandsOf.dialogs}</>;
}

let shell: FakeShell;
let disk: MemoryFiles;
let removeShell: () => void;
/** What the shell's save and open dialogs answer next (null: cancelled). */
let chosen: { save: string | null; open: string | null };

beforeAll(() => {
  setUpLanguages();
  // jsdom's Blob cannot be read back as bytes, which the file writes need.
  globalThis.Blob = NodeBlob as unknown as typeof Blob;
});
beforeEach(() => {
  notices.length = 0;
  invites.length = 0;
  shared = false;
  vi.clearAllMocks();
  ({ shell, remove: removeShell } = installFakeShell());
  disk = new MemoryFiles().install(shell);
  chosen = { save: null, open: null };
  shell.on(commands.dialog.save, () => chosen.save).on(commands.dialog.open, () => chosen.open);
});
afterEach(() => {
  cleanup();
  removeShell();
});

describe('askToSave', () => {
  it('goes ahead at once when nothing is unsaved', () => {
    const proceed = vi.fn();
    render(<Host canvas={fakeCanvas()} />);
    act(() => commandsOf.askToSave('Exiting will close Vorn', proceed));
    expect(proceed).toHaveBeenCalledTimes(1);
    expect(screen.queryByTestId('save-prompt')).toBeNull();
  });

  it('asks first, and Cancel keeps the world without going ahead', () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    act(() => commandsOf.askToSave('Exiting will close Vorn', proceed));
    expect(screen.getByTestId('save-prompt').textContent).toContain('Exiting will close Vorn, and it has changes');
    fireEvent.click(screen.getByText('Cancel'));
    expect(screen.queryByTestId('save-prompt')).toBeNull();
    expect(proceed).not.toHaveBeenCalled();
    expect(canvas.endSession).not.toHaveBeenCalled();
  });

  it('keeps the prompt after a failed save and goes ahead once after a save that worked', async () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    act(() => commandsOf.askToSave('Exiting will close Vorn', proceed));
    const stopWrites = disk.fullDisk();
    fireEvent.click(screen.getByText('Save'));
    await waitFor(() => expect(notices).toEqual(["Couldn't save the world"]));
    expect(screen.getByTestId('save-prompt')).toBeTruthy();
    expect(proceed).not.toHaveBeenCalled();
    stopWrites();
    await waitFor(() => expect((screen.getByText('Save') as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(screen.getByText('Save'));
    await waitFor(() => expect(screen.queryByTestId('save-prompt')).toBeNull());
    expect(proceed).toHaveBeenCalledTimes(1);
    expect(canvas.markSaved).toHaveBeenCalledTimes(1);
    expect(notices.at(-1)).toBe('Saved Floating Island 1.vorn');
  });

  it("goes ahead after Don't Save once the session has ended", async () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    act(() => commandsOf.askToSave('Opening a world will replace this world', proceed));
    fireEvent.click(screen.getByText("Don't Save"));
    await waitFor(() => expect(proceed).toHaveBeenCalledTimes(1));
    expect(canvas.endSession).toHaveBeenCalledTimes(1);
    expect(canvas.markSaved).not.toHaveBeenCalled();
  });

  it("keeps the prompt when Don't Save cannot end the session, unless the caller takes the failure", async () => {
    const proceed = vi.fn();
    const endFailed = vi.fn();
    render(<Host canvas={fakeCanvas({ dirty: true, ended: false })} />);
    act(() => commandsOf.askToSave('Opening a world will replace this world', proceed));
    fireEvent.click(screen.getByText("Don't Save"));
    await waitFor(() => expect((screen.getByText("Don't Save") as HTMLButtonElement).disabled).toBe(false));
    expect(screen.getByTestId('save-prompt')).toBeTruthy();
    fireEvent.click(screen.getByText('Cancel'));
    act(() => commandsOf.askToSave('Exiting will close Vorn', proceed, endFailed));
    fireEvent.click(screen.getByText("Don't Save"));
    await waitFor(() => expect(endFailed).toHaveBeenCalledTimes(1));
    expect(screen.queryByTestId('save-prompt')).toBeNull();
    expect(proceed).not.toHaveBeenCalled();
  });
});

describe('Save and Save As in the desktop shell', () => {
  it('writes a first Save into the Library under the world label, and the next Save to the same file', async () => {
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    expect(await commandsOf.save()).toBe(true);
    const file = { name: 'Floating Island 1.vorn', native: `${worlds}/Floating Island 1.vorn` };
    expect(fileRef.current).toEqual(file);
    expect(disk.text(file.native)).toBe('{"format":"vorn"}');
    expect(noteWorldSaved).toHaveBeenCalledWith(file, { id: 'w1' });
    expect(addRecentWorld).toHaveBeenCalledWith(file);
    expect(canvas.chimeSaved).toHaveBeenCalledTimes(1);
    expect(await commandsOf.save()).toBe(true);
    expect(disk.namesIn(worlds)).toEqual(['Floating Island 1.vorn']);
    expect(shell.callsOf(commands.dialog.save)).toEqual([]);
  });

  it('keeps the file when a stroke lands during the save, and drops it when another world opened meanwhile', async () => {
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    canvas.exportPaintingWithNotes.mockImplementationOnce(async () => {
      canvas.dirty = true; // a stroke: same scope
      return { text: '{}', notes: { id: 'w1' } };
    });
    await commandsOf.save();
    expect(fileRef.current?.name).toBe('Floating Island 1.vorn');
    fileRef.current = null;
    canvas.exportPaintingWithNotes.mockImplementationOnce(async () => {
      canvas.replaced(); // another world opened
      return { text: '{}', notes: { id: 'w1' } };
    });
    canvas.markSaved.mockClear();
    expect(await commandsOf.save()).toBe(true);
    expect(notices.at(-1)).toBe('Saved Floating Island 2.vorn');
    expect(fileRef.current).toBeNull();
    expect(canvas.markSaved).not.toHaveBeenCalled();
  });

  it('names the file in the notice when saving to it fails, and keeps it and the unsaved mark', async () => {
    const file = { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` };
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} file={file} />);
    disk.fullDisk();
    expect(await commandsOf.save()).toBe(false);
    expect(notices).toEqual(["Couldn't save Pond.vorn. Try Save As."]);
    expect(fileRef.current).toBe(file);
    expect(canvas.markSaved).not.toHaveBeenCalled();
  });

  it('offers the file name, renames to a new name and replaces its recent entry, and keeps the dialog on a taken name', async () => {
    disk.put(`${worlds}/Pond.vorn`, 'old');
    disk.put(`${worlds}/Lake.vorn`, 'lake');
    const file = { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` };
    render(<Host canvas={fakeCanvas({ dirty: true })} file={file} />);
    act(() => commandsOf.saveAs());
    const field = (await screen.findByLabelText('Name of the world')) as HTMLInputElement;
    expect(field.value).toBe('Pond');
    fireEvent.change(field, { target: { value: 'lake' } });
    fireEvent.click(screen.getByText('Save'));
    await screen.findByText('A world with that name already exists');
    expect(disk.text(`${worlds}/Pond.vorn`)).toBe('old');
    fireEvent.change(field, { target: { value: 'Still pond' } });
    fireEvent.click(screen.getByText('Save'));
    await waitFor(() => expect(screen.queryByTestId('save-as-dialog')).toBeNull());
    expect(disk.namesIn(worlds)).toEqual(['Lake.vorn', 'Still pond.vorn']);
    expect(fileRef.current?.native).toBe(`${worlds}/Still pond.vorn`);
    expect(removeRecentWorld).toHaveBeenCalledWith(`${worlds}/Pond.vorn`);
    expect(notices.at(-1)).toBe('Saved Still pond.vorn');
  });

  it('offers a numbered label for a world without a file', async () => {
    disk.put(`${worlds}/Floating Island 1.vorn`, '');
    render(<Host canvas={fakeCanvas()} />);
    act(() => commandsOf.saveAs());
    expect(((await screen.findByLabelText('Name of the world')) as HTMLInputElement).value).toBe('Floating Island 2');
  });
});

describe('Export', () => {
  it('writes a copy where the user chooses and leaves the open file and the unsaved mark', async () => {
    const file = { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` };
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} file={file} />);
    chosen.save = '/home/painter/Desktop/copy.vorn';
    disk.addFolder('/home/painter/Desktop');
    await commandsOf.exportWorld();
    expect(disk.text('/home/painter/Desktop/copy.vorn')).toBe('{"format":"vorn","exported":true}');
    expect(notices).toEqual(['Exported copy.vorn']);
    expect(fileRef.current).toBe(file);
    expect(canvas.markSaved).not.toHaveBeenCalled();
    expect(shell.callsOf(commands.dialog.save)[0]!.args.options).toMatchObject({ filters: [{ name: 'Vorn world', extensions: ['vorn'] }] });
  });

  it.each([
    ['a cancelled dialog says nothing', null, []],
    ['a failed write says so', '/nowhere/copy.vorn', ["Couldn't export the world"]],
  ])('%s', async (_, path, expected) => {
    render(<Host canvas={fakeCanvas()} />);
    chosen.save = path;
    await commandsOf.exportWorld();
    expect(notices).toEqual(expected);
  });
});

describe('opening', () => {
  it('lists the Library in the picker and opens the chosen world as the current file', async () => {
    disk.put(`${worlds}/Pond.vorn`, '{"pond":1}');
    const canvas = fakeCanvas({ dirty: true });
    render(<Host canvas={canvas} />);
    act(() => commandsOf.open());
    fireEvent.click(screen.getByText("Don't Save"));
    fireEvent.click(await screen.findByText('Pond'));
    await waitFor(() => expect(notices).toEqual(['World opened. Undo brings back the one before.']));
    expect(canvas.openPainting).toHaveBeenCalledWith('{"pond":1}');
    expect(fileRef.current).toEqual({ name: 'Pond.vorn', native: `${worlds}/Pond.vorn` });
    expect(addRecentWorld).toHaveBeenCalledWith(fileRef.current);
    expect(screen.queryByTestId('open-world-picker')).toBeNull();
  });

  it('refuses every opening command while a shared world is open', () => {
    shared = true;
    const canvas = fakeCanvas();
    render(<Host canvas={canvas} recent={[{ id: '/a.vorn', name: 'a.vorn', native: '/a.vorn', openedAt: 1 }]} />);
    act(() => {
      commandsOf.open();
      commandsOf.importWorld();
      commandsOf.openRecent('/a.vorn');
      commandsOf.newWorld('valley');
    });
    expect(notices).toEqual(Array(4).fill('Leave the shared world first'));
    expect(shell.callsOf(commands.dialog.open)).toEqual([]);
    expect(canvas.newPainting).not.toHaveBeenCalled();
  });

  it('imports a file as a Library copy that becomes the current file, twice under distinct names', async () => {
    disk.put('/home/painter/Downloads/Lake.vorn', '{"lake":1}');
    chosen.open = '/home/painter/Downloads/Lake.vorn';
    render(<Host canvas={fakeCanvas()} />);
    for (const name of ['Lake', 'Lake 1']) {
      act(() => commandsOf.importWorld());
      await waitFor(() => expect(notices.at(-1)).toBe(`Imported ${name}. Undo brings back the one before.`));
      expect(fileRef.current).toEqual({ name: `${name}.vorn`, native: `${worlds}/${name}.vorn` });
    }
    expect(disk.text(`${worlds}/Lake 1.vorn`)).toBe('{"lake":1}');
    expect(noteWorldSaved).toHaveBeenCalledWith(fileRef.current, '{"lake":1}');
  });

  it('refuses a file that is not a world and copies nothing', async () => {
    disk.put('/home/painter/Downloads/Lake.vorn', notAWorld);
    chosen.open = '/home/painter/Downloads/Lake.vorn';
    render(<Host canvas={fakeCanvas()} />);
    act(() => commandsOf.importWorld());
    await waitFor(() => expect(notices).toEqual(["That file isn't a Vorn world"]));
    expect(disk.namesIn(worlds)).toEqual([]);
  });

  it('reopens a recent world, and forgets one whose file is gone', async () => {
    disk.put(`${worlds}/Pond.vorn`, '{"pond":1}');
    const recent = [
      { id: `${worlds}/Pond.vorn`, name: 'Pond.vorn', native: `${worlds}/Pond.vorn`, openedAt: 2 },
      { id: `${worlds}/Gone.vorn`, name: 'Gone.vorn', native: `${worlds}/Gone.vorn`, openedAt: 1 },
    ];
    const canvas = fakeCanvas();
    render(<Host canvas={canvas} recent={recent} />);
    act(() => commandsOf.openRecent(`${worlds}/Gone.vorn`));
    await waitFor(() => expect(notices).toEqual(["Couldn't open Gone.vorn. It may have been moved or deleted."]));
    expect(removeRecentWorld).toHaveBeenCalledWith(`${worlds}/Gone.vorn`);
    expect(canvas.openPainting).not.toHaveBeenCalled();
    act(() => commandsOf.openRecent(`${worlds}/Pond.vorn`));
    await waitFor(() => expect(fileRef.current?.native).toBe(`${worlds}/Pond.vorn`));
  });

  it('invites to paint a Library world together only while it is still the open world', async () => {
    disk.put(`${worlds}/Pond.vorn`, '{"pond":1}');
    const canvas = fakeCanvas();
    render(<Host canvas={canvas} />);
    act(() => commandsOf.paintTogether({ name: 'Pond', native: `${worlds}/Pond.vorn` }));
    await waitFor(() => expect(invites).toHaveLength(1));
    expect(invites[0]!()).toBe(true);
    canvas.replaced();
    expect(invites[0]!()).toBe(false);
  });
});

describe('new worlds, Library changes and recovery', () => {
  it('ignores the current world unless forced, and forgets the file of a replaced one', () => {
    const file = { name: 'Pond.vorn', native: `${worlds}/Pond.vorn` };
    const canvas = fakeCanvas();
    render(<Host canvas={canvas} file={file} />);
    act(() => commandsOf.newWorld('island'));
    expect(canvas.newPainting).not.toHaveBeenCalled();
    act(() => commandsOf.newWorld('valley'));
    expect(canvas.newPainting).toHaveBeenCalledWith('valley', false);
    expect(fileRef.current).toBeNull();
    expect(notices).toEqual(['New world from Valley. Undo brings back the one before.']);
  });

  it('starts afresh from a world carrying its own scene even when the world is the same', () => {
    const canvas = fakeCanvas({ scene: {} });
    render(<Host canvas={canvas} />);
    act(() => commandsOf.newWorld('island'));
    expect(canvas.newPainting).toHaveBeenCalledWith('island', true);
  });

  it('follows a rename of the open world and marks it unsaved after a delete', () => {
    const canvas = fakeCanvas();
    render(<Host canvas={canvas} file={{ name: 'Pond.vorn', native: `${worlds}/Pond.vorn` }} />);
    act(() => commandsOf.worldFileChanged({ native: `${worlds}/Other.vorn` }, null));
    expect(canvas.fileChanged).not.toHaveBeenCalled();
    const renamed = { name: 'Lake.vorn', native: `${worlds}/Lake.vorn` };
    act(() => commandsOf.worldFileChanged({ native: `${worlds}/POND.vorn` }, renamed));
    expect(fileRef.current).toBe(renamed);
    expect(canvas.fileChanged).toHaveBeenCalledWith(false);
    act(() => commandsOf.worldFileChanged({ native: `${worlds}/Lake.vorn` }, null));
    expect(fileRef.current).toBeNull();
    expect(canvas.fileChanged).toHaveBeenLastCalledWith(true);
  });

  it('takes the checkpoint file after the recovered world replaced the open one', async () => {
    render(<Host canvas={fakeCanvas()} />);
    await act(() => commandsOf.recover());
    expect(fileRef.current).toEqual({ name: 'Pond.vorn', native: `${worlds}/Pond.vorn` });
    expect(scopeRef.current).toBe(2);
    expect(notices).toEqual(['World recovered. Save it to keep your changes.']);
  });
});

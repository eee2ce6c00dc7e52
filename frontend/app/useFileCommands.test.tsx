// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { setUpLanguages } from '../i18n';
import type { FileRef, SaveResult } from '../storage/files';
import { useFileCommands, type FileCommands } from './useFileCommands';

const saved = vi.hoisted(() => ({ results: [] as SaveResult[] }));
vi.mock('../storage/files', async (original) => ({
  ...(await original<typeof import('../storage/files')>()),
  saveFile: vi.fn(async () => saved.results.shift() ?? { status: 'failed' }),
}));
vi.mock('../library/LibraryCatalog', () => ({ noteWorldSaved: vi.fn(async () => undefined), noteGiftOpened: vi.fn(async () => undefined) }));
vi.mock('../library/RecentWorlds', () => ({
  addRecentWorld: vi.fn(async () => []),
  removeRecentWorld: vi.fn(async () => []),
  moveRecentWorld: vi.fn(async () => []),
  recentId: (file: FileRef) => file.native ?? file.name,
}));

function fakeCanvas(dirty: boolean) {
  return {
    engine: { world: 'island' },
    isDirty: vi.fn(() => dirty),
    exportPaintingWithNotes: vi.fn(async () => ({ text: '{}', notes: {} })),
    markSaved: vi.fn(),
    chimeSaved: vi.fn(),
    endSession: vi.fn(async () => true),
    fileChanged: vi.fn(),
  };
}

let commands: FileCommands;
const notices: string[] = [];

function Host({ canvas, file = null }: { canvas: ReturnType<typeof fakeCanvas>; file?: FileRef | null }) {
  const currentFile = useRef<FileRef | null>(file);
  const seenScope = useRef(1);
  commands = useFileCommands({
    canvas: () => canvas as unknown as PaintingCanvas,
    currentFile,
    seenScope,
    showNotice: (text) => notices.push(text),
    inSharedWorld: () => false,
    worldsChanged: () => undefined,
  });
  return <>{commands.dialogs}</>;
}

describe('askToSave', () => {
  beforeAll(() => setUpLanguages());
  beforeEach(() => {
    notices.length = 0;
    saved.results = [];
  });
  afterEach(cleanup);

  it('goes ahead at once when nothing is unsaved', () => {
    const proceed = vi.fn();
    render(<Host canvas={fakeCanvas(false)} />);
    act(() => commands.askToSave('Exiting will close Vorn', proceed));
    expect(proceed).toHaveBeenCalledTimes(1);
    expect(screen.queryByTestId('save-prompt')).toBeNull();
  });

  it('asks first, and Cancel keeps the world without going ahead', () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas(true);
    render(<Host canvas={canvas} />);
    act(() => commands.askToSave('Exiting will close Vorn', proceed));
    expect(screen.getByTestId('save-prompt')).toBeTruthy();
    fireEvent.click(screen.getByText('Cancel'));
    expect(screen.queryByTestId('save-prompt')).toBeNull();
    expect(proceed).not.toHaveBeenCalled();
    expect(canvas.endSession).not.toHaveBeenCalled();
  });

  it('keeps the prompt after a failed save and goes ahead once after a save that worked', async () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas(true);
    saved.results = [{ status: 'failed' }, { status: 'saved', file: { name: 'Meadow.vorn', native: '/w/Meadow.vorn' } }];
    render(<Host canvas={canvas} />);
    act(() => commands.askToSave('Exiting will close Vorn', proceed));
    fireEvent.click(screen.getByText('Save'));
    await waitFor(() => expect(notices).toEqual(["Couldn't save the world"]));
    expect(screen.getByTestId('save-prompt')).toBeTruthy();
    expect(proceed).not.toHaveBeenCalled();
    await waitFor(() => expect((screen.getByText('Save') as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(screen.getByText('Save'));
    await waitFor(() => expect(screen.queryByTestId('save-prompt')).toBeNull());
    expect(proceed).toHaveBeenCalledTimes(1);
    expect(canvas.markSaved).toHaveBeenCalledTimes(1);
    expect(notices.at(-1)).toBe('Saved Meadow.vorn');
  });

  it("goes ahead after Don't Save once the session has ended", async () => {
    const proceed = vi.fn();
    const canvas = fakeCanvas(true);
    render(<Host canvas={canvas} />);
    act(() => commands.askToSave('Opening a world will replace this world', proceed));
    fireEvent.click(screen.getByText("Don't Save"));
    await waitFor(() => expect(proceed).toHaveBeenCalledTimes(1));
    expect(canvas.endSession).toHaveBeenCalledTimes(1);
    expect(canvas.markSaved).not.toHaveBeenCalled();
  });

  it('marks the open world unsaved when the Library deletes its file', () => {
    const canvas = fakeCanvas(false);
    render(<Host canvas={canvas} file={{ name: 'Meadow.vorn', native: '/w/Meadow.vorn' }} />);
    act(() => commands.worldFileChanged({ native: '/w/Other.vorn' }, null));
    expect(canvas.fileChanged).not.toHaveBeenCalled();
    act(() => commands.worldFileChanged({ native: '/w/Meadow.vorn' }, null));
    expect(canvas.fileChanged).toHaveBeenCalledWith(true);
  });
});

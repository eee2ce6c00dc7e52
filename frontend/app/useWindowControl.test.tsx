// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { setUpLanguages } from '../i18n';
import { commands } from '../platform/commands';
import type { FileRef } from '../storage/files';
import { installFakeShell, type FakeShell } from '../testSupport/FakeShell';
import { useFileCommands } from './useFileCommands';
import { useWindowControl, type WindowControl } from './useWindowControl';

let control: WindowControl;
const notices: string[] = [];

/** The root's Exit over a canvas whose session cannot end. */
function Host({ dirty }: { dirty: boolean }) {
  const currentFile = useRef<FileRef | null>(null);
  const seenScope = useRef(1);
  const canvas = useRef({ isDirty: () => dirty, endSession: vi.fn(async () => false) });
  const showNotice = (text: string) => notices.push(text);
  const files = useFileCommands({
    canvas: () => canvas.current as unknown as PaintingCanvas,
    currentFile,
    seenScope,
    showNotice,
    inSharedWorld: () => false,
    worldsChanged: () => undefined,
    recent: () => [],
    invite: () => undefined,
  });
  control = useWindowControl(showNotice, () => canvas.current.endSession(), files.askToSave);
  return <>{files.dialogs}</>;
}

let shell: FakeShell;
let remove: () => void;
const closes = () => shell.callsOf(commands.window.close).length;

beforeAll(() => setUpLanguages());
beforeEach(() => {
  notices.length = 0;
  ({ shell, remove } = installFakeShell());
  shell.on(commands.window.isFullscreen, () => false).on(commands.window.close, () => null);
});
afterEach(() => {
  cleanup();
  remove();
});

describe('Exit when the session cannot end', () => {
  const said = "Couldn't end this session. Close Vorn again to close it anyway.";

  it('says so and closes at the next request of a clean world', async () => {
    render(<Host dirty={false} />);
    await act(() => control.exit());
    await waitFor(() => expect(notices).toEqual([said]));
    expect(closes()).toBe(0);
    await act(() => control.exit());
    expect(closes()).toBe(1);
  });

  it("says so after Don't Save and closes at the next request without asking again", async () => {
    render(<Host dirty={true} />);
    await act(() => control.exit());
    fireEvent.click(screen.getByText("Don't Save"));
    await waitFor(() => expect(notices).toEqual([said]));
    expect(screen.queryByTestId('save-prompt')).toBeNull();
    expect(closes()).toBe(0);
    await act(() => control.exit());
    expect(screen.queryByTestId('save-prompt')).toBeNull();
    expect(closes()).toBe(1);
  });
});

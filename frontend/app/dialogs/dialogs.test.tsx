// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import type { HistoryEntry } from '../../model/HistoryChange';
import { NameDialog } from '../library/NameDialog';
import { composePalette } from '../composeCreations';
import { PaletteContext } from '../palette/PaletteContext';
import { HistoryDialog } from './HistoryDialog';
import { loudnessText } from './loudnessText';
import { SavePrompt } from './SavePrompt';
import { SettingsDialog, type SettingsDialogProps } from './SettingsDialog';

const palette = composePalette();
const withPalette = ({ children }: { children: ReactNode }) => <PaletteContext.Provider value={palette}>{children}</PaletteContext.Provider>;

const settings = (more: Partial<SettingsDialogProps> = {}): SettingsDialogProps => ({
  volume: 50,
  onVolume: vi.fn(),
  textPrediction: true,
  onTextPrediction: vi.fn(),
  outputResolution: '1440p',
  onOutputResolution: vi.fn(),
  watermark: true,
  onWatermark: vi.fn(),
  development: false,
  onDevelopment: vi.fn(),
  onClose: vi.fn(),
  ...more,
});

const step = (id: number, applied: boolean): HistoryEntry => ({ id, author: 'me', kind: 'erase', choice: undefined, applied });

describe('dialogs', () => {
  beforeAll(() => setUpLanguages());
  afterEach(cleanup);

  it.each([
    [0, 'Sound muted'],
    [49, '49%'],
    [50, 'Normal'],
    [51, '51%'],
    [100, 'Maximum'],
  ])('reads loudness %d as %s', (level, text) => expect(loudnessText(level)).toBe(text));

  it('shows no Account and no Update row in a plain browser, and both when given', () => {
    render(<SettingsDialog {...settings()} />);
    expect(screen.queryByText('Account')).toBeNull();
    expect(screen.queryByText('Update automatically')).toBeNull();
    expect(document.activeElement?.textContent).toBe('Close');
    cleanup();
    render(<SettingsDialog {...settings({ account: { user: 'mira', busy: false, onSignIn: vi.fn(), onSignOut: vi.fn() }, autoUpdate: { on: false, onToggle: vi.fn() } })} />);
    expect(screen.getByRole('group', { name: 'Account' })).toBeTruthy();
    expect(screen.getByText('Signed in as mira')).toBeTruthy();
    expect(screen.getByRole('switch', { name: /Update automatically/ }).getAttribute('aria-checked')).toBe('false');
  });

  it('sends loudness changes and the opposite value of a switch, and resets to normal', () => {
    const props = settings({ volume: 49 });
    render(<SettingsDialog {...props} />);
    const slider = screen.getByRole('slider', { name: 'Loudness' });
    expect(slider.getAttribute('aria-valuetext')).toBe('49%');
    fireEvent.change(slider, { target: { value: '30' } });
    expect(props.onVolume).toHaveBeenLastCalledWith(30);
    fireEvent.click(screen.getByText('Reset to normal'));
    expect(props.onVolume).toHaveBeenLastCalledWith(50);
    fireEvent.click(screen.getByRole('switch', { name: /Watermark/ }));
    expect(props.onWatermark).toHaveBeenCalledWith(false);
    fireEvent.click(screen.getByRole('switch', { name: /Development/ }));
    expect(props.onDevelopment).toHaveBeenCalledWith(true);
    fireEvent.change(screen.getByRole('combobox', { name: 'Output resolution' }), { target: { value: '720p' } });
    expect(props.onOutputResolution).toHaveBeenCalledWith('720p');
    cleanup();
    render(<SettingsDialog {...settings()} />);
    expect((screen.getByText('Reset to normal') as HTMLButtonElement).disabled).toBe(true);
  });

  it('keeps the selection across edits: a selected step undone elsewhere moves to Restore selected', () => {
    const onEdit = vi.fn();
    function Host() {
      const [steps, setSteps] = useState([step(1, true), step(2, true), step(3, true)]);
      return (
        <>
          <button type="button" onClick={() => setSteps([step(1, true), step(2, false), step(3, true)])}>
            elsewhere
          </button>
          <HistoryDialog steps={steps} shared={false} onEdit={onEdit} onClose={() => undefined} />
        </>
      );
    }
    render(<Host />, { wrapper: withPalette });
    const list = screen.getByRole('list', { name: 'Editing steps' });
    expect(
      within(list)
        .getAllByRole('checkbox')
        .map((box) => box.getAttribute('aria-label')),
    ).toEqual(['Select step 3', 'Select step 2', 'Select step 1']);
    expect((screen.getByText('Redo all') as HTMLButtonElement).disabled).toBe(true);
    for (const n of [1, 2, 3]) fireEvent.click(screen.getByLabelText(`Select step ${n}`));
    fireEvent.click(screen.getByText('elsewhere'));
    fireEvent.click(screen.getByText('Undo selected'));
    expect(onEdit).toHaveBeenLastCalledWith('undo', [1, 3]);
    fireEvent.click(screen.getByText('Restore selected'));
    expect(onEdit).toHaveBeenLastCalledWith('redo', [2]);
    fireEvent.click(screen.getByText('Redo all'));
    expect(onEdit).toHaveBeenLastCalledWith('redo-all', []);
  });

  it('disables every history control while painting together and says why', () => {
    render(<HistoryDialog steps={[step(1, true)]} shared onEdit={vi.fn()} onClose={vi.fn()} />, { wrapper: withPalette });
    expect(screen.getByText('While painting together, use Undo and Redo to change your own last step.')).toBeTruthy();
    expect((screen.getByLabelText('Select step 1') as HTMLInputElement).disabled).toBe(true);
    for (const text of ['Undo selected', 'Restore selected', 'Undo all', 'Redo all']) expect((screen.getByText(text) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByText('Close') as HTMLButtonElement).disabled).toBe(false);
  });

  it('says there are no steps yet', () => {
    render(<HistoryDialog steps={[]} shared={false} onEdit={vi.fn()} onClose={vi.fn()} />, { wrapper: withPalette });
    expect(screen.getByText('No edits in this session yet.')).toBeTruthy();
  });

  it('focuses Save in the save prompt, cycles its three buttons and cancels on Escape', () => {
    const onCancel = vi.fn();
    render(<SavePrompt what="Exiting will close Vorn" onSave={vi.fn()} onDiscard={vi.fn()} onCancel={onCancel} />);
    expect(screen.getByRole('alertdialog', { name: 'Save this world first?' })).toBeTruthy();
    expect(screen.getByText('Exiting will close Vorn, and it has changes that have not been saved.')).toBeTruthy();
    const order = [document.activeElement?.textContent];
    for (let i = 0; i < 3; i++) {
      fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
      order.push(document.activeElement?.textContent);
    }
    expect(order).toEqual(['Save', "Don't Save", 'Cancel', 'Save']);
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it('submits a cleaned name and refuses one that cleans to nothing', () => {
    const onSubmit = vi.fn();
    render(<NameDialog title="Rename" label="Name" initial="Old" submit="Rename" onSubmit={onSubmit} onClose={vi.fn()} />);
    const field = screen.getByLabelText('Name') as HTMLInputElement;
    expect(document.activeElement).toBe(field);
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 3]);
    const submit = screen.getByRole('button', { name: 'Rename' }) as HTMLButtonElement;
    fireEvent.change(field, { target: { value: ' /:* ' } });
    expect(submit.disabled).toBe(true);
    fireEvent.submit(field.form!);
    expect(onSubmit).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: '  a/b  ' } });
    fireEvent.click(submit);
    expect(onSubmit).toHaveBeenCalledWith('ab');
  });
});

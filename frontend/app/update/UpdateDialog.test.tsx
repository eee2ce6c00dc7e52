// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setLanguage, setUpLanguages } from '../../i18n';
import type { DownloadProgress } from './downloadProgress';
import type { UpdateStage, UpdateView } from './UpdateController';
import { ModalDialog } from '../../widgets/ModalDialog';
import { UpdateDialog } from './UpdateDialog';

const view = (stage: UpdateStage, more: Partial<UpdateView> = {}): UpdateView => ({
  version: '0.0.2',
  notes: '',
  stage,
  progress: { received: 0, total: null },
  hidden: false,
  ...more,
});

function open(shown: UpdateView) {
  const answers = { onUpdate: vi.fn(), onRestart: vi.fn(), onRetry: vi.fn(), onClose: vi.fn() };
  const rendered = render(<UpdateDialog view={shown} {...answers} />);
  return { answers, rendered };
}

const buttonTexts = () => screen.queryAllByRole('button').map((b) => b.textContent);

describe('UpdateDialog', () => {
  beforeAll(() => setUpLanguages());
  afterEach(cleanup);

  it.each<[UpdateStage, string, string | null, string[], keyof ReturnType<typeof open>['answers'] | null]>([
    ['offer', 'Check for Updates', 'Version 0.0.2 is ready. Would you like to update Vorn?', ['Not now', 'Update now'], 'onUpdate'],
    ['downloading', 'Downloading the update', null, ['Cancel'], 'onClose'],
    ['ready', 'The update is ready', 'Vorn needs to close to install the update.', ['Later', 'Install now'], 'onRestart'],
    ['installing', 'Updating Vorn', 'Installing the update…', [], null],
    ['installed', 'Vorn has been updated', 'Close and reopen Vorn to use the new version.', ['Close'], 'onClose'],
    ['failed', "Couldn't update Vorn", 'Something went wrong getting the new version. Check your connection and try again.', ['Close', 'Try again'], 'onUpdate'],
    ['refused', "Couldn't update Vorn", "The new version didn't pass Vorn's safety check, so it wasn't installed. Vorn stays as it is.", ['Close'], 'onClose'],
    ['current', 'No update available', null, ['OK'], 'onClose'],
    ['unreachable', "Couldn't check for updates", "Vorn couldn't reach the update server. Check your connection and try again.", ['Close', 'Try again'], 'onRetry'],
  ])('shows %s with its title, body and buttons, the last one focused', (stage, title, body, buttons, last) => {
    const { answers } = open(view(stage));
    const dialog = screen.getByRole('dialog', { name: title });
    if (body) expect(dialog.getAttribute('aria-describedby') && document.getElementById(dialog.getAttribute('aria-describedby')!)?.textContent).toBe(body);
    else expect(dialog.getAttribute('aria-describedby')).toBeNull();
    expect(buttonTexts()).toEqual(buttons);
    expect(dialog.getAttribute('aria-busy')).toBe(stage === 'downloading' || stage === 'installing' ? 'true' : null);
    if (last) {
      expect(document.activeElement?.textContent).toBe(buttons.at(-1));
      fireEvent.click(document.activeElement!);
      expect(answers[last]).toHaveBeenCalledTimes(1);
    }
  });

  it('offers an unnamed version and shows notes with their line breaks only at offer', () => {
    const { rendered } = open(view('offer', { version: '', notes: 'Faster rivers.\nQuieter bells.' }));
    expect(screen.getByText('A new version is ready. Would you like to update Vorn?')).toBeTruthy();
    expect(document.querySelector('.update-notes')?.textContent).toBe('Faster rivers.\nQuieter bells.');
    rendered.rerender(<UpdateDialog view={view('ready', { notes: 'Faster rivers.' })} onUpdate={vi.fn()} onRestart={vi.fn()} onRetry={vi.fn()} onClose={vi.fn()} />);
    expect(document.querySelector('.update-notes')).toBeNull();
    // The focus follows the stage to its last button.
    expect(document.activeElement?.textContent).toBe('Install now');
  });

  it('leaves the focus with a prompt opened over it when the stage changes', () => {
    const answers = { onUpdate: vi.fn(), onRestart: vi.fn(), onRetry: vi.fn(), onClose: vi.fn() };
    const { rerender } = render(<UpdateDialog view={view('downloading')} {...answers} />);
    const withPrompt = (stage: UpdateStage) => (
      <>
        <UpdateDialog view={view(stage)} {...answers} />
        <ModalDialog title="Save this world first?" alert>
          <button type="button">Save</button>
        </ModalDialog>
      </>
    );
    rerender(withPrompt('ready'));
    expect(document.activeElement?.textContent).toBe('Save');
  });

  it.each<[DownloadProgress, string | null, string | undefined]>([
    [{ received: 50, total: 200 }, '25', '25%'],
    [{ received: 5, total: null }, null, undefined],
    [{ received: 5, total: 0 }, null, undefined],
  ])('draws the download %j at %s percent', (progress, value, width) => {
    open(view('downloading', { progress }));
    const bar = screen.getByRole('progressbar', { name: 'Download progress' });
    expect(bar.getAttribute('aria-valuenow')).toBe(value);
    const fill = bar.firstElementChild as HTMLElement;
    expect(fill.classList.contains('unknown')).toBe(width === undefined);
    expect(fill.style.width || undefined).toBe(width);
  });

  it('closes on Escape and on the backdrop, except while installing', () => {
    const { answers, rendered } = open(view('downloading'));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(answers.onClose).toHaveBeenCalledTimes(1);
    fireEvent.pointerDown(screen.getByTestId('dialog-backdrop'));
    expect(answers.onClose).toHaveBeenCalledTimes(2);
    rendered.rerender(<UpdateDialog view={view('installing')} {...answers} />);
    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.pointerDown(screen.getByTestId('dialog-backdrop'));
    expect(answers.onClose).toHaveBeenCalledTimes(2);
  });

  it('speaks Chinese', async () => {
    await setLanguage('zh-CN');
    try {
      open(view('offer'));
      expect(screen.getByRole('dialog', { name: '检查更新' })).toBeTruthy();
      expect(buttonTexts()).toEqual(['暂不', '立即更新']);
    } finally {
      await setLanguage('en');
    }
  });
});

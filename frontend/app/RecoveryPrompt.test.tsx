// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../i18n';
import { RecoveryPrompt } from './RecoveryPrompt';

const checkpoint = { version: 1 as const, savedAt: Date.UTC(2025, 2, 7, 9, 5), dirty: true, text: '{}', session: 's', file: null };

describe('RecoveryPrompt', () => {
  beforeAll(() => setUpLanguages());
  afterEach(cleanup);

  it('names the world, focuses Recover and answers only through its buttons', () => {
    const onRecover = vi.fn();
    const onDiscard = vi.fn();
    const behind = vi.fn();
    window.addEventListener('keydown', behind);
    render(<RecoveryPrompt checkpoint={{ ...checkpoint, file: { name: 'Meadow.vorn', native: '/w/Meadow.vorn' } }} onRecover={onRecover} onDiscard={onDiscard} />);
    expect(screen.getByTestId('recovery-prompt').getAttribute('role')).toBe('alertdialog');
    expect(screen.getByText('Recover your world?')).toBeTruthy();
    expect(screen.getByText(/^Meadow\.vorn · /)).toBeTruthy();
    expect(document.activeElement?.textContent).toBe('Recover world');

    for (const key of ['Escape', 's']) fireEvent.keyDown(document.activeElement!, { key, ctrlKey: key === 's' });
    expect(behind).not.toHaveBeenCalled();
    expect(screen.queryByTestId('recovery-prompt')).toBeTruthy();

    fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
    expect(document.activeElement?.textContent).toBe('Discard world');
    fireEvent.click(screen.getByText('Discard world'));
    fireEvent.click(screen.getByText('Recover world'));
    expect(onDiscard).toHaveBeenCalledTimes(1);
    expect(onRecover).toHaveBeenCalledTimes(1);
    window.removeEventListener('keydown', behind);
  });

  it('calls a world without a file an unsaved world', () => {
    render(<RecoveryPrompt checkpoint={checkpoint} onRecover={() => undefined} onDiscard={() => undefined} />);
    expect(screen.getByText(/^Unsaved world · /)).toBeTruthy();
  });
});

// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage, setUpLanguages } from '../i18n';
import type { LibraryWorld } from '../library/LibraryCatalog';
import { clock } from '../model/clock';
import { GiftBadge } from './GiftBadge';
import { GiftDialog } from './GiftDialog';
import type { GiftProblem } from './GiftClient';

const library = vi.hoisted(() => ({ worlds: [] as LibraryWorld[], fails: false }));
vi.mock('../library/LibraryCatalog', () => ({
  syncLibraryCatalog: async () => {
    if (library.fails) throw new Error('no catalogue');
    return library.worlds;
  },
  previewUrl: async () => undefined,
}));

const world = (name: string, modified: number): LibraryWorld => ({ name, native: `/home/u/Vorn/Worlds/${name}.vorn`, modified });

beforeAll(() => setUpLanguages());
beforeEach(() => {
  library.worlds = [world('Meadow 10', 5), world('Meadow 9', 5), world('Bay', 9)];
  library.fails = false;
});
afterEach(() => {
  cleanup();
  setLanguage('en');
});

/** A send that waits until the test answers it. */
function heldSend() {
  const calls: { args: [LibraryWorld, string, string]; answer: (problem: GiftProblem | undefined) => void }[] = [];
  const onSend = (w: LibraryWorld, to: string, message: string) => new Promise<GiftProblem | undefined>((resolve) => calls.push({ args: [w, to, message], answer: resolve }));
  return { calls, onSend };
}

const idField = () => screen.getByRole<HTMLInputElement>('textbox', { name: 'Who is it for? Their user ID' });

describe('the gift dialog', () => {
  it('lists the saved worlds newest first, then by name in numeric order, and walks to the confirmation', async () => {
    const { calls, onSend } = heldSend();
    render(<GiftDialog onSend={onSend} onClose={() => undefined} />);
    expect(screen.getByRole('dialog', { name: 'Gift a World' }).getAttribute('aria-modal')).toBe('true');
    const list = await screen.findByRole('list', { name: 'Worlds' });
    expect([...list.querySelectorAll('button')].map((b) => b.textContent)).toEqual(['Bay', 'Meadow 9', 'Meadow 10']);
    await waitFor(() => expect(document.activeElement?.textContent).toBe('Bay'));
    fireEvent.click(screen.getByText('Meadow 9'));
    expect(document.activeElement).toBe(idField());
    expect((screen.getByRole('textbox', { name: 'Message' }) as HTMLTextAreaElement).value).toBe('A world for you.');

    for (const [typed, problem] of [
      ['   ', "Enter the ID of the person you're giving it to."],
      ['mira kenji', '"mira kenji" isn\'t a user ID.'],
    ]) {
      fireEvent.change(idField(), { target: { value: typed } });
      fireEvent.click(screen.getByText('Next'));
      expect(screen.getByRole('alert').textContent).toBe(problem);
    }
    fireEvent.change(idField(), { target: { value: '  mira ' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Message' }), { target: { value: '  for you  ' } });
    fireEvent.click(screen.getByText('Next'));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByText('Meadow 9 will leave your library once mira has it.')).toBeTruthy();
    expect(document.activeElement?.textContent).toBe('Cancel');
    fireEvent.click(screen.getByText('Send'));
    expect(calls.map((c) => [c.args[0].name, c.args[1], c.args[2]])).toEqual([['Meadow 9', 'mira', '  for you  ']]);
  });

  it.each([
    ['big', 'That world is too large to give.', 'world'],
    ['empty', 'There is nothing painted in that world yet.', 'world'],
    ['waiting', 'They have too many gifts waiting. Please try again later.', 'person'],
    ['signin', 'Your sign-in has run out. Sign in again in Settings.', 'person'],
  ] as const)('a %s problem shows %j and goes back to the %s step', async (problem, text, step) => {
    const { calls, onSend } = heldSend();
    const onClose = vi.fn();
    render(<GiftDialog initialWorld={world('Bay', 9)} onSend={onSend} onClose={onClose} />);
    fireEvent.change(idField(), { target: { value: 'mira' } });
    fireEvent.click(screen.getByText('Next'));
    fireEvent.click(screen.getByText('Send'));
    const sending = screen.getByText('Sending…') as HTMLButtonElement;
    expect([sending.disabled, (screen.getByText('Cancel') as HTMLButtonElement).disabled]).toEqual([true, true]);
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    fireEvent.pointerDown(screen.getByRole('dialog').parentElement!);
    fireEvent.click(sending);
    expect([onClose.mock.calls.length, calls.length]).toEqual([0, 1]);
    await act(async () => calls[0]!.answer(problem));
    expect(screen.getByRole('alert').textContent).toBe(text);
    if (step === 'world') expect(await screen.findByRole('list', { name: 'Worlds' })).toBeTruthy();
    else expect(idField().value).toBe('mira');
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('says so when there is no world to give, or the library cannot be read', async () => {
    library.fails = true;
    render(<GiftDialog onSend={async () => undefined} onClose={() => undefined} />);
    expect(await screen.findByText('No worlds yet. Save a world and it appears here.')).toBeTruthy();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Cancel']);
  });

  it('starts on the ID step with a given world, Back goes to the list and the message is in the interface language', async () => {
    setLanguage('zh-CN');
    render(<GiftDialog initialWorld={world('Bay', 9)} onSend={async () => undefined} onClose={() => undefined} />);
    expect(screen.getByText('Bay')).toBeTruthy();
    expect((screen.getByRole('textbox', { name: '留言' }) as HTMLTextAreaElement).value).toBe('送你一个世界。');
    fireEvent.click(screen.getByText('返回'));
    expect(await screen.findByRole('list', { name: '世界' })).toBeTruthy();
  });
});

describe('the gift badge', () => {
  it('names the giver, the day in the clock zone and the message', () => {
    const zone = vi.spyOn(clock, 'zone').mockReturnValue('Asia/Tokyo');
    render(<GiftBadge inscription={{ from: 'mira', to: 'kenji', sentAt: '2025-03-07T20:00:00.000Z', message: 'For the rainy days' }} />);
    const mark = screen.getByTestId('gift-mark');
    expect(mark.firstElementChild?.textContent).toBe('A gift from mira · March 8, 2025');
    expect(mark.querySelector('.online-gift-message')?.textContent).toBe('For the rainy days');
    zone.mockRestore();
  });

  it('leaves the date out when it does not parse', () => {
    render(<GiftBadge inscription={{ from: 'mira', to: 'kenji', sentAt: 'last spring', message: 'Hi' }} />);
    expect(screen.getByTestId('gift-mark').firstElementChild?.textContent).toBe('A gift from mira');
  });
});

// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setLanguage, setUpLanguages } from '../i18n';
import type { ClientMessage } from '../model/sessionMessage';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import { TogetherRoom } from '../testSupport/TogetherRoom';
import { ClearVotePrompt } from './ClearVotePrompt';
import { InvitationPrompt } from './InvitationPrompt';
import { InviteDialog } from './InviteDialog';
import { TogetherPanel } from './TogetherPanel';

beforeAll(() => setUpLanguages());
afterEach(() => {
  cleanup();
  setLanguage('en');
});

/** A signed-in client whose link records what it sends. */
function recorded(user: string | null = 'alice') {
  const sent: ClientMessage[] = [];
  const together = new TogetherSession(new WorldDocument(), { send: (m) => sent.push(m) > 0 }, () => 0);
  if (user) together.signedIn(user);
  return { sent, together };
}

const typeIds = (text: string) => fireEvent.change(screen.getByRole('textbox'), { target: { value: text } });
const press = (key: string, shiftKey = false) => fireEvent.keyDown(document.activeElement ?? document.body, { key, shiftKey });

describe('the invite dialog', () => {
  it('refuses what it cannot invite, before the client hears of it', () => {
    const { together, sent } = recorded();
    const invite = vi.spyOn(together, 'invite');
    render(<InviteDialog together={together} onClose={() => undefined} />);
    expect(document.activeElement).toBe(screen.getByRole('textbox'));
    for (const [text, problem] of [
      ['  ,; ', 'Enter the user ID of someone to invite.'],
      [Array.from({ length: 9 }, (_, i) => `p${i}`).join(' '), 'You can invite up to 8 people at a time.'],
      ['mira k@nji', '"k@nji" isn\'t a user ID.'],
    ]) {
      typeIds(text!);
      fireEvent.click(screen.getByText('Invite'));
      expect(screen.getByRole('alert').textContent).toBe(problem);
    }
    expect(invite).not.toHaveBeenCalled();
    expect(sent).toEqual([]);
  });

  it('starts a session to invite, says Sharing… meanwhile, then lists each result', () => {
    const room = new TogetherRoom();
    const [alice] = [room.join('alice'), room.join('bob')];
    render(<InviteDialog together={alice!.together} onClose={() => undefined} />);
    typeIds('bob, zed;bob');
    fireEvent.click(screen.getByText('Invite'));
    const sharing = screen.getByText('Sharing…');
    expect((sharing as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => room.settle());
    const list = screen.getByRole('list', { name: 'Invitations' });
    expect(list.getAttribute('aria-live')).toBe('polite');
    expect([...list.querySelectorAll('li')].map((li) => [li.textContent, li.className])).toEqual([
      ['bob Invited', 'online-result-sent'],
      ['zed No one has that ID', ''],
    ]);
    expect((screen.getByText('Invite') as HTMLButtonElement).disabled).toBe(false);
  });

  it("shows the client's error when it has no problem of its own, in the interface language", () => {
    const { together } = recorded(null);
    setLanguage('zh-CN');
    render(<InviteDialog together={together} onClose={() => undefined} />);
    typeIds('bob');
    fireEvent.click(screen.getByText('邀请'));
    expect(screen.getByRole('alert').textContent).toBe('Vorn 服务器尚未确认你的登录。请检查网络连接，或在“设置”中重新登录。');
    typeIds('');
    fireEvent.click(screen.getByText('邀请'));
    expect(screen.getByRole('alert').textContent).toBe('请输入要邀请的人的用户 ID。');
  });

  it('closes on Escape, on Close and on a press on the backdrop, not on a press inside; Tab cycles', () => {
    const onClose = vi.fn();
    const behind = vi.fn((event: KeyboardEvent) => event.key);
    window.addEventListener('keydown', behind);
    const { together } = recorded();
    render(<InviteDialog together={together} onClose={onClose} />);
    const dialog = screen.getByRole('dialog', { name: 'Invite Others' });
    fireEvent.pointerDown(dialog);
    expect(onClose).not.toHaveBeenCalled();
    press('Tab');
    expect(document.activeElement?.textContent).toBe('Close');
    press('Tab');
    expect(document.activeElement?.textContent).toBe('Invite');
    press('Tab');
    expect(document.activeElement).toBe(screen.getByRole('textbox'));
    press('Tab', true);
    expect(document.activeElement?.textContent).toBe('Invite');
    press('Escape');
    expect(behind.mock.results.map((r) => r.value)).not.toContain('Escape');
    fireEvent.pointerDown(dialog.parentElement!);
    fireEvent.click(screen.getByText('Close'));
    expect(onClose).toHaveBeenCalledTimes(3);
    window.removeEventListener('keydown', behind);
  });
});

describe('the prompts', () => {
  it('asks to join while an invitation is held: Not now declines, Join goes to the root', () => {
    const { together, sent } = recorded('bob');
    const onAccept = vi.fn();
    render(<InvitationPrompt together={together} onAccept={onAccept} />);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    act(() => together.handle({ type: 'session.invited', session: 's1', from: 'alice', world: 'island' }));
    const prompt = screen.getByRole('alertdialog', { name: 'Paint together?' });
    expect([prompt.getAttribute('aria-labelledby'), prompt.getAttribute('aria-describedby')]).toEqual(['invitation-title', 'invitation-body']);
    expect(screen.getByText(/^alice invited you/).id).toBe('invitation-body');
    expect(document.activeElement?.textContent).toBe('Join');
    fireEvent.click(screen.getByText('Join'));
    expect(onAccept).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByText('Not now'));
    expect(sent).toEqual([{ type: 'session.decline', session: 's1' }]);
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('answers a clear vote: Escape keeps the world, a press on the backdrop does nothing, Agree agrees', () => {
    const room = new TogetherRoom();
    const [alice, bob] = [room.join('alice'), room.join('bob')];
    room.share(alice!, bob!);
    render(<ClearVotePrompt together={bob!.together} />);
    act(() => {
      alice!.together.requestClear();
      room.relay.flush();
    });
    const prompt = screen.getByRole('alertdialog', { name: 'Clear the world?' });
    expect(within(prompt).getByText(/^alice would like to clear the world\..*alice can bring it back with undo\.$/)).toBeTruthy();
    fireEvent.pointerDown(prompt.parentElement!);
    expect(bob!.together.clearAsk).toBeDefined();
    const answer = vi.spyOn(bob!.together, 'answerClear');
    act(() => void press('Escape'));
    expect(answer).toHaveBeenCalledWith(false);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    act(() => {
      room.relay.flush();
      alice!.together.requestClear();
      room.relay.flush();
    });
    fireEvent.click(screen.getByText('Agree'));
    expect(answer).toHaveBeenLastCalledWith(true);
  });
});

describe('the together panel', () => {
  it('lists the painters; the host may remove the others, and anyone may leave', () => {
    const room = new TogetherRoom();
    const [alice, bob, carol] = [room.join('alice'), room.join('bob'), room.join('carol')];
    const { rerender } = render(<TogetherPanel together={alice!.together} />);
    expect(screen.queryByTestId('together-panel')).toBeNull();
    act(() => room.share(alice!, bob!, carol!));
    const panel = screen.getByRole('region', { name: 'Painting together' });
    expect([...panel.querySelectorAll('li .online-painter')].map((line) => line.textContent)).toEqual(['alice (you) · host', 'bob', 'carol']);
    fireEvent.click(screen.getByRole('button', { name: 'Remove bob' }));
    act(() => room.settle());
    expect(bob!.together.phase).toBe('alone');
    expect(screen.queryByRole('button', { name: 'Remove bob' })).toBeNull();

    rerender(<TogetherPanel together={carol!.together} />);
    expect(screen.queryByText('Remove')).toBeNull();
    expect([...screen.getByTestId('together-panel').querySelectorAll('li')].map((line) => line.textContent)).toEqual(['alice · host', 'carol (you)']);
    act(() => fireEvent.click(screen.getByText('Leave world')));
    expect(screen.queryByTestId('together-panel')).toBeNull();
    act(() => room.settle());
    expect(alice!.together.participants).toEqual(['alice']);
  });

  it('says the world is still arriving while joining', () => {
    const { together } = recorded('bob');
    together.handle({ type: 'session.invited', session: 's1', from: 'alice', world: 'island' });
    together.accept();
    render(<TogetherPanel together={together} />);
    act(() =>
      together.handle({
        type: 'session.joined',
        session: 's1',
        host: 'alice',
        participants: ['alice', 'bob'],
        frame: { width: 1000, height: 700, world: 'island', finishVersion: 1, brushSizeVersion: 1, brushOpacityVersion: 1 },
      }),
    );
    expect(screen.getByRole('heading').textContent).toBe('Painting together (arriving…)');
    act(() => together.handle({ type: 'session.replay-end', session: 's1' }));
    expect(screen.getByRole('heading').textContent).toBe('Painting together');
  });
});

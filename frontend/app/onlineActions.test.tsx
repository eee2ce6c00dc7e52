// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../i18n';
import type { LibraryWorld } from '../library/LibraryCatalog';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { SignInResult } from '../online/AccountService';
import type { GiveOutcome } from '../online/gifts';
import type { OnlineWiring } from '../online/OnlineServices';
import { inertOnlineWiring } from './onlineWiring';
import { useAccountActions } from './useAccountActions';
import { useOnlineDialogs, type OnlineDialogHost } from './useOnlineDialogs';

const meadow: LibraryWorld = { name: 'Meadow', native: '/home/p/Vorn/Worlds/Meadow.vorn', modified: 1 };
vi.mock('../library/LibraryCatalog', () => ({ syncLibraryCatalog: async () => [meadow], previewUrl: async () => undefined }));
vi.mock('../library/RecentWorlds', () => ({ removeRecentWorld: async () => [] }));

beforeAll(() => setUpLanguages());
afterEach(cleanup);

/** Online services whose sign-in and giving wait for the test. */
function heldOnline(token?: string) {
  const signIns: ((result: SignInResult) => void)[] = [];
  const gifts: ((outcome: GiveOutcome) => void)[] = [];
  const online: OnlineWiring = {
    ...inertOnlineWiring(),
    token: () => token,
    signIn: vi.fn(() => new Promise<SignInResult>((resolve) => signIns.push(resolve))),
    cancelSignIn: vi.fn(() => signIns.shift()?.({ ok: false, reason: 'cancelled', message: 'Signing in was cancelled.' })),
    giveWorld: vi.fn(() => new Promise<GiveOutcome>((resolve) => gifts.push(resolve))),
  };
  return { online, signIns, gifts };
}

function Root({ online, host }: { online: OnlineWiring; host: Partial<OnlineDialogHost> & { open?: () => Promise<boolean>; historyScope?: () => number } }) {
  const notices = host.showNotice!;
  const account = useAccountActions(online, undefined, notices, () => notices('(cleared)'));
  const dialogs = useOnlineDialogs({
    online,
    together: undefined,
    signIn: account.signIn,
    currentFile: () => null,
    saveOpenWorld: async () => true,
    startFresh: () => undefined,
    askToSave: (_what, proceed) => proceed(),
    worldsChanged: () => undefined,
    ...host,
    showNotice: notices,
  });
  return (
    <>
      <button type="button" onClick={() => void account.signIn()}>
        Sign in
      </button>
      <button type="button" onClick={() => dialogs.giftWorld()}>
        Gift
      </button>
      <button
        type="button"
        onClick={() =>
          void host.open!().then((opened) => {
            const scope = host.historyScope!();
            if (opened) dialogs.inviteOthers(() => host.historyScope!() === scope);
          })
        }
      >
        Paint Together
      </button>
      {dialogs.dialogs}
    </>
  );
}

describe('signing in from the root', () => {
  it('holds the browser notice while signing in; a second press cancels and takes the notice away', async () => {
    const { online } = heldOnline();
    const showNotice = vi.fn();
    render(<Root online={online} host={{ showNotice }} />);
    fireEvent.click(screen.getByText('Sign in'));
    expect(showNotice).toHaveBeenLastCalledWith('Finish signing in in your browser', true);
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(online.cancelSignIn).toHaveBeenCalledTimes(1);
    expect(showNotice).toHaveBeenLastCalledWith('(cleared)');
  });

  it('signs in before the gift dialog opens, and opens it only when that worked', async () => {
    const { online, signIns } = heldOnline();
    const showNotice = vi.fn();
    render(<Root online={online} host={{ showNotice }} />);
    fireEvent.click(screen.getByText('Gift'));
    await act(async () => signIns[0]!({ ok: false, reason: 'refused', message: 'Signing in was turned down in the browser.' }));
    expect(showNotice).toHaveBeenLastCalledWith('Signing in was turned down in the browser.');
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByText('Gift'));
    await act(async () => signIns[1]!({ ok: true, token: 't', user: 'mira' }));
    expect(showNotice).toHaveBeenLastCalledWith('Signed in as mira');
    expect(screen.getByRole('dialog', { name: 'Gift a World' })).toBeTruthy();
  });
});

describe('giving a world from the root', () => {
  async function giveMeadow(host: Partial<OnlineDialogHost>) {
    const held = heldOnline('token');
    render(<Root online={held.online} host={host} />);
    fireEvent.click(screen.getByText('Gift'));
    fireEvent.click(await screen.findByText('Meadow'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Who is it for? Their user ID' }), { target: { value: 'kenji' } });
    fireEvent.click(screen.getByText('Next'));
    await act(async () => fireEvent.click(screen.getByText('Send')));
    return held;
  }

  it('saves the open world first, then gives it, starts afresh and says so', async () => {
    const showNotice = vi.fn();
    const saveOpenWorld = vi.fn(async () => true);
    const startFresh = vi.fn();
    const { online, gifts } = await giveMeadow({ showNotice, saveOpenWorld, startFresh, currentFile: () => ({ name: 'Meadow.vorn', native: meadow.native }) });
    expect(saveOpenWorld).toHaveBeenCalledTimes(1);
    expect(online.giveWorld).toHaveBeenCalledWith({ world: { name: 'Meadow', native: meadow.native }, to: 'kenji', message: 'A world for you.' });
    await act(async () => gifts[0]!({ ok: true, id: 'g1', moved: false }));
    expect(startFresh).toHaveBeenCalledTimes(1);
    expect(showNotice).toHaveBeenLastCalledWith("Gave Meadow to kenji, but it couldn't be moved out of your Library");
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('gives nothing when saving the open world fails', async () => {
    const { online } = await giveMeadow({
      showNotice: vi.fn(),
      saveOpenWorld: async () => false,
      currentFile: () => ({ name: 'Meadow.vorn', native: meadow.native }),
    });
    expect(online.giveWorld).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toBe("The gift couldn't be sent. Please try again later.");
  });

  it('leaves another open world alone', async () => {
    const saveOpenWorld = vi.fn(async () => true);
    const startFresh = vi.fn();
    const showNotice = vi.fn();
    const { gifts } = await giveMeadow({ showNotice, saveOpenWorld, startFresh, currentFile: () => ({ name: 'Bay.vorn', native: '/home/p/Vorn/Worlds/Bay.vorn' }) });
    await act(async () => gifts[0]!({ ok: true, id: 'g1', moved: true }));
    expect([saveOpenWorld.mock.calls.length, startFresh.mock.calls.length]).toEqual([0, 0]);
    expect(showNotice).toHaveBeenLastCalledWith('Gave Meadow to kenji');
  });
});

describe("the Library's Paint Together", () => {
  // The world on the canvas: opening the Library world gives scope 2, another world meanwhile 3.
  const cases = [
    { name: 'opens the world, signs in, then invites into it', opens: true, replaced: false, invites: true },
    { name: 'invites nobody when another world replaced it during the sign-in', opens: true, replaced: true, invites: false },
    { name: 'neither signs in nor invites when the world did not open', opens: false, replaced: false, invites: false },
  ];
  it.each(cases)('$name', async ({ opens, replaced, invites }) => {
    const { online, signIns } = heldOnline();
    let scope = 1;
    const open = vi.fn(async () => {
      if (opens) scope = 2;
      return opens;
    });
    const together = new TogetherSession(new WorldDocument(), { send: () => true });
    render(<Root online={online} host={{ showNotice: vi.fn(), together, historyScope: () => scope, open }} />);
    await act(async () => fireEvent.click(screen.getByText('Paint Together')));
    expect(open).toHaveBeenCalledTimes(1);
    expect(online.signIn).toHaveBeenCalledTimes(opens ? 1 : 0);
    if (replaced) scope = 3;
    await act(async () => signIns[0]?.({ ok: true, token: 't', user: 'mira' }));
    expect(screen.queryByRole('dialog', { name: 'Invite Others' }) !== null).toBe(invites);
  });
});

import { describe, expect, it, vi } from 'vitest';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import { ServerLink, type LinkSocket } from '../online/ServerLink';
import { inertOnlineWiring, wireConnection, type OnlineWiring } from './onlineWiring';

function wired(token: string | undefined) {
  type TestSocket = Omit<LinkSocket, 'readyState'> & { readyState: number; sent: string[] };
  let socket: TestSocket | undefined;
  const connection = new ServerLink({
    url: 'ws://127.0.0.1:1/vorn/connection',
    timers: { set: () => 0, clear: () => undefined },
    factory: () => {
      socket = { readyState: 0, onopen: null, onmessage: null, onerror: null, onclose: null, sent: [], send: (t) => socket!.sent.push(t), close: () => undefined };
      return socket;
    },
  });
  const online: OnlineWiring = { ...inertOnlineWiring(), connection, token: () => token, pollGifts: vi.fn(), useSession: vi.fn() };
  const together = new TogetherSession(new WorldDocument(), connection);
  const lost = vi.spyOn(together, 'connectionLost');
  const signInErrors: unknown[] = [];
  const unwire = wireConnection(online, together, (m) => signInErrors.push(m));
  connection.connect();
  const open = () => {
    socket!.readyState = 1;
    socket!.onopen?.({});
  };
  const frame = (message: unknown) => socket!.onmessage?.({ data: JSON.stringify(message) });
  return { online, together, lost, signInErrors, unwire, open, frame, socket: () => socket!, connection };
}

describe('wireConnection', () => {
  it('says hello with the saved token whenever the connection opens, and nothing without one', () => {
    const withToken = wired('tok');
    withToken.open();
    expect(withToken.socket().sent).toEqual(['{"type":"hello","token":"tok"}']);
    const without = wired(undefined);
    without.open();
    expect(without.socket().sent).toEqual([]);
  });

  it('hands messages to the session, the sign-in check and the poller, and tells the session of a lost connection', () => {
    const { online, together, lost, signInErrors, open, frame, socket, unwire } = wired('tok');
    expect(online.useSession).toHaveBeenCalledWith(together);
    open();
    frame({ type: 'signed-in', user: 'ann' });
    expect(together.user).toBe('ann');
    frame({ type: 'error', error: 'Your sign-in has run out.' });
    expect(signInErrors).toEqual([{ type: 'error', error: 'Your sign-in has run out.' }]);
    for (const type of ['gift-waiting', 'gift-delivered']) frame({ type });
    expect(online.pollGifts).toHaveBeenCalledTimes(3);
    socket().onclose?.({});
    expect(lost).toHaveBeenCalledOnce();
    unwire();
    frame({ type: 'gift-waiting' });
    expect(online.pollGifts).toHaveBeenCalledTimes(3);
  });
});

import { describe, expect, it, vi } from 'vitest';
import type { LinkState } from '../model/SessionTransport';
import { AccountService, type TokenKeeper } from './AccountService';
import type { GiftFiles } from './GiftFiles';
import { createOnlineServices, type LiveConnection } from './OnlineServices';

const base = 'https://vorn.example';

/** A connection whose messages and states the test delivers, kinds before "*". */
class FakeConnection implements LiveConnection {
  state: LinkState = 'closed';
  readonly sent: unknown[] = [];
  readonly calls: string[] = [];
  private readonly heard: { kind: string; run: (m: unknown) => void }[] = [];
  private readonly states: ((s: LinkState) => void)[] = [];
  send(message: unknown): boolean {
    this.sent.push(message);
    return this.state === 'open';
  }
  on(kind: string, run: (m: unknown) => void): () => void {
    const entry = { kind, run };
    this.heard.push(entry);
    return () => this.heard.splice(this.heard.indexOf(entry), 1);
  }
  onState(run: (s: LinkState) => void): () => void {
    this.states.push(run);
    return () => this.states.splice(this.states.indexOf(run), 1);
  }
  connect(): void {
    this.calls.push('connect');
  }
  disconnect(): void {
    this.calls.push('disconnect');
    this.become('closed');
  }
  become(state: LinkState): void {
    this.state = state;
    for (const run of [...this.states]) run(state);
  }
  deliver(message: { type: string }): void {
    const all = [...this.heard];
    for (const { kind, run } of all.filter((h) => h.kind === message.type)) run(message);
    for (const { kind, run } of all.filter((h) => h.kind === '*')) run(message);
  }
}

function tokens(stored: string | null, removeFails = false): TokenKeeper {
  return {
    available: () => true,
    load: async () => stored,
    save: async () => undefined,
    remove: async () => {
      if (removeFails) throw new Error('locked');
    },
  };
}

const worldFile = JSON.stringify({ world: 'island', strokes: [{ id: 1 }] });
function files(): GiftFiles & { moves: (string | undefined)[] } {
  const moves: (string | undefined)[] = [];
  return {
    moves,
    readWorld: async () => worldFile,
    moveOut: async (_native, _id, giver) => {
      moves.push(giver);
      return true;
    },
    outgoing: async () => [],
    removeOutgoing: async () => true,
    inscriptions: async () => [],
    saveGift: async () => undefined,
  };
}

function services(stored: string | null, options: { removeFails?: boolean; fetch?: (url: string, init?: RequestInit) => Promise<Response> } = {}) {
  const connection = new FakeConnection();
  const requests: string[] = [];
  const fetcher =
    options.fetch ??
    (async (url: string, init: RequestInit = {}) => {
      requests.push(`${init.method ?? 'GET'} ${url.slice(base.length)}`);
      if (url.endsWith('/vorn/gifts') && init.method === 'POST') return new Response('{"id":"gift-1"}', { status: 200 });
      return new Response('[]', { status: 200 });
    });
  const accounts = new AccountService({ api: `${base}/vorn/accounts`, fetch: fetcher, tokens: tokens(stored, options.removeFails), open: async () => true });
  const giftFiles = files();
  const online = createOnlineServices({ base, connection, accounts, files: giftFiles, fetch: fetcher });
  const session = { user: undefined as string | undefined, signedOut: vi.fn() };
  online.useSession(session);
  return { online, connection, session, requests, giftFiles };
}

const request = { world: { name: 'Bay', native: '/home/p/Vorn/Worlds/Bay.vorn' }, to: 'bo', message: '' };

describe('the online services', () => {
  it("gives right after start, once the server's signed-in names the user, without claiming the sign-in ran out", async () => {
    const { online, connection, session, giftFiles } = services('stored');
    await online.loadToken();
    connection.become('open');
    const giving = online.giveWorld(request);
    await Promise.resolve();
    session.user = 'ann';
    connection.deliver({ type: 'signed-in' });
    expect(await giving).toEqual({ ok: true, id: 'gift-1', moved: true });
    expect(giftFiles.moves).toEqual(['ann']);
  });

  it('answers "signin" when no token is saved', async () => {
    const { online, requests } = services(null);
    await online.loadToken();
    expect(await online.giveWorld(request)).toEqual({ ok: false, problem: 'signin' });
    expect(requests).toEqual([]);
  });

  it('polls gifts after a signed-in message has named the user', async () => {
    const { online, connection, session, requests } = services('stored');
    await online.loadToken();
    connection.on('signed-in', () => online.pollGifts());
    connection.on('*', () => {
      session.user = 'ann';
    });
    connection.deliver({ type: 'signed-in' });
    await vi.waitFor(() => expect(requests).toEqual(['GET /vorn/gifts']));
  });

  it('reports a sign-out whose token stayed in the secret store, and ends the session and the connection', async () => {
    for (const removeFails of [false, true]) {
      const { online, connection, session } = services('stored', { removeFails });
      await online.loadToken();
      expect(await online.signOut()).toBe(!removeFails);
      expect(online.token()).toBeUndefined();
      expect(session.signedOut).toHaveBeenCalledOnce();
      expect(connection.calls).toEqual(['disconnect']);
    }
  });

  it('after a sign-in says hello on an open connection, or connects', async () => {
    const signInServer = async (url: string) => {
      if (url.endsWith('/sign-in/start')) return new Response(JSON.stringify({ url: `${base}/vorn/accounts/sign-in?code=c`, id: 'i', interval: 0 }), { status: 200 });
      if (url.endsWith('/sign-in/poll')) return new Response('{"token":"fresh","user":"ann"}', { status: 200 });
      return new Response('[]', { status: 200 });
    };
    const open = services(null, { fetch: signInServer });
    open.connection.state = 'open';
    vi.useFakeTimers();
    try {
      const signing = open.online.signIn();
      await vi.advanceTimersByTimeAsync(2000);
      expect(await signing).toEqual({ ok: true, token: 'fresh', user: 'ann' });
      expect(open.connection.sent).toEqual([{ type: 'hello', token: 'fresh' }]);
      const closed = services(null, { fetch: signInServer });
      const again = closed.online.signIn();
      await vi.advanceTimersByTimeAsync(2000);
      await again;
      expect(closed.connection.calls).toEqual(['connect']);
    } finally {
      vi.useRealTimers();
    }
  });
});

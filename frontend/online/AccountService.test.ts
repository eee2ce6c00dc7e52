import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeShell } from '../testSupport/FakeShell';
import { AccountService, openInBrowser, pollPause, readSignInTicket, type TokenKeeper } from './AccountService';

const api = 'https://vorn.example/vorn/accounts';

type Answer = { status: number; body?: unknown } | 'network' | 'timeout';

/** A fetch that answers each path from its own queue of answers and records the requests. */
function fakeServer(answers: Record<string, Answer[]>) {
  const requests: { path: string; init: RequestInit }[] = [];
  const fetcher = async (url: string, init: RequestInit = {}): Promise<Response> => {
    const path = url.slice(api.length);
    requests.push({ path, init });
    const answer = answers[path]?.shift() ?? { status: 500 };
    if (answer === 'network') throw new TypeError('fetch failed');
    if (answer === 'timeout') throw new DOMException('The operation was aborted.', 'AbortError');
    return new Response(answer.body === undefined ? null : JSON.stringify(answer.body), { status: answer.status });
  };
  return { fetcher, requests };
}

function keeper(fail: Partial<Record<'load' | 'save' | 'remove', boolean>> = {}, stored: string | null = null) {
  const calls: string[] = [];
  const tokens: TokenKeeper = {
    available: () => true,
    load: async () => {
      calls.push('load');
      if (fail.load) throw new Error('locked');
      return stored;
    },
    save: async (token) => {
      calls.push(`save ${token}`);
      if (fail.save) throw new Error('locked');
    },
    remove: async () => {
      calls.push('remove');
      if (fail.remove) throw new Error('locked');
    },
  };
  return { tokens, calls };
}

const start = (extra: Record<string, unknown> = {}) => ({ status: 200, body: { url: 'https://vorn.example/vorn/accounts/sign-in?code=abc', id: 'sid', interval: 2, ...extra } });

function account(answers: Record<string, Answer[]>, options: { opened?: boolean; tokens?: TokenKeeper } = {}) {
  const server = fakeServer(answers);
  let time = 1_000_000;
  const sleeps: number[] = [];
  const opened: string[] = [];
  const service = new AccountService({
    api,
    fetch: server.fetcher,
    tokens: options.tokens ?? keeper().tokens,
    open: async (url) => {
      opened.push(url);
      return options.opened ?? true;
    },
    sleep: async (ms) => {
      sleeps.push(ms);
      time += ms;
    },
    now: () => time,
  });
  return { service, server, sleeps, opened };
}

describe('AccountService sign-in', () => {
  it('polls at the pause the server asks for, kept within 2 to 30 s', () => {
    const cases: [unknown, number][] = [
      [1, 2000],
      [2, 2000],
      [2.5, 2500],
      [45, 30000],
      [undefined, 2000],
      ['5', 2000],
      [Number.NaN, 2000],
    ];
    for (const [interval, every] of cases) expect([interval, pollPause(interval)]).toEqual([interval, every]);
  });

  it('signs in after pending polls, saves the token and sends the start as JSON', async () => {
    const { tokens, calls } = keeper();
    const { service, server, sleeps, opened } = account(
      { '/sign-in/start': [start({ interval: 2.5 })], '/sign-in/poll': [{ status: 202 }, 'timeout', { status: 200, body: { token: 'tok', user: 'Ann' } }] },
      { tokens },
    );
    const result = await service.signIn();
    expect(result).toEqual({ ok: true, token: 'tok', user: 'Ann' });
    expect(service.token()).toBe('tok');
    expect(service.user).toBe('Ann');
    expect(calls).toEqual(['save tok']);
    expect(opened).toEqual(['https://vorn.example/vorn/accounts/sign-in?code=abc']);
    expect(sleeps).toEqual([2500, 2500, 2500]);
    expect(server.requests[0]!.init.body).toBe('{"client":"vorn"}');
    expect((server.requests[0]!.init.headers as Record<string, string>)['Content-Type']).toBe('application/json');
    expect(server.requests.slice(1).map((r) => r.init.body)).toEqual(Array(3).fill('{"id":"sid"}'));
  });

  it('answers each failure with its reason and message', async () => {
    const cases: [string, Record<string, Answer[]>, { opened?: boolean }, string, string, { link?: string }?][] = [
      ['start unreachable', { '/sign-in/start': ['network'] }, {}, 'failed', "Couldn't reach Vorn World. Check your connection and try again."],
      ['start refused', { '/sign-in/start': [{ status: 500 }] }, {}, 'failed', "Vorn World didn't start a sign-in. Please try again."],
      ['foreign page', { '/sign-in/start': [start({ url: 'https://evil.example/vorn/accounts/sign-in' })] }, {}, 'failed', "Vorn World didn't start a sign-in. Please try again."],
      ['id too long', { '/sign-in/start': [start({ id: 'x'.repeat(513) })] }, {}, 'failed', "Vorn World didn't start a sign-in. Please try again."],
      [
        'no browser',
        { '/sign-in/start': [start()] },
        { opened: false },
        'failed',
        "Vorn couldn't open your browser.",
        { link: 'https://vorn.example/vorn/accounts/sign-in?code=abc' },
      ],
      ['turned down', { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 403 }] }, {}, 'refused', 'Signing in was turned down in the browser.'],
      ['expired 404', { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 404 }] }, {}, 'timed-out', 'That sign-in ran out of time. Please try again.'],
      ['expired 410', { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 410 }] }, {}, 'timed-out', 'That sign-in ran out of time. Please try again.'],
      [
        '41-character user',
        { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 200, body: { token: 't', user: 'a'.repeat(41) } }] },
        {},
        'failed',
        "Vorn World didn't sign you in. Please try again.",
      ],
      [
        'user with a blank',
        { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 200, body: { token: 't', user: 'a b' } }] },
        {},
        'failed',
        "Vorn World didn't sign you in. Please try again.",
      ],
      [
        'empty token',
        { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 200, body: { token: '', user: 'ann' } }] },
        {},
        'failed',
        "Vorn World didn't sign you in. Please try again.",
      ],
      ['unreadable answer', { '/sign-in/start': [start()], '/sign-in/poll': [{ status: 200 }] }, {}, 'failed', "Vorn World didn't sign you in. Please try again."],
    ];
    for (const [what, answers, options, reason, message, extra] of cases) {
      const { service } = account(answers, options);
      expect([what, await service.signIn()]).toEqual([what, { ok: false, reason, message, ...extra }]);
      expect(service.token()).toBeUndefined();
    }
  });

  it('gives up after 300 s of pending polls', async () => {
    const { service, server } = account({ '/sign-in/start': [start({ interval: 30 })], '/sign-in/poll': Array(20).fill({ status: 202 }) });
    const result = await service.signIn();
    expect(result).toMatchObject({ ok: false, reason: 'timed-out', message: 'Signing in took too long, so Vorn stopped waiting.' });
    expect(server.requests.filter((r) => r.path === '/sign-in/poll')).toHaveLength(10);
  });

  it('is cancelled by cancelSignIn and by a second sign-in', async () => {
    const server = fakeServer({ '/sign-in/start': [start(), start(), start()], '/sign-in/poll': [{ status: 200, body: { token: 'tok', user: 'ann' } }] });
    const wakers: (() => void)[] = [];
    const service = new AccountService({
      api,
      fetch: server.fetcher,
      tokens: keeper().tokens,
      open: async () => true,
      sleep: (_ms, signal) =>
        new Promise((resolve) => {
          wakers.push(resolve);
          signal.addEventListener('abort', () => resolve());
        }),
    });
    const first = service.signIn();
    await vi.waitFor(() => expect(wakers).toHaveLength(1));
    service.cancelSignIn();
    expect(await first).toMatchObject({ ok: false, reason: 'cancelled', message: 'Signing in was cancelled.' });
    const second = service.signIn();
    await vi.waitFor(() => expect(wakers).toHaveLength(2));
    const third = service.signIn();
    expect(await second).toMatchObject({ ok: false, reason: 'cancelled' });
    await vi.waitFor(() => expect(wakers).toHaveLength(3));
    wakers[2]!();
    expect(await third).toEqual({ ok: true, token: 'tok', user: 'ann' });
  });

  it('accepts only a ticket on the accounts origin', () => {
    expect(readSignInTicket({ url: 'https://vorn.example:443/x', id: 'a' }, api)).toEqual({ link: 'https://vorn.example:443/x', id: 'a', every: 2000 });
    for (const url of ['http://vorn.example/x', 'https://vorn.example:8443/x', 'https://other.example/x', 'not a url'])
      expect(readSignInTicket({ url, id: 'a' }, api)).toBeUndefined();
  });
});

describe('AccountService token and sign-out', () => {
  it('loads a stored token, and a failed load means none', async () => {
    const { service } = account({}, { tokens: keeper({}, 'stored').tokens });
    expect(await service.load()).toBe('stored');
    expect(service.user).toBeUndefined();
    const broken = account({}, { tokens: keeper({ load: true }, 'stored').tokens });
    expect(await broken.service.load()).toBeUndefined();
  });

  it('signs out, revokes with the bearer token and reports a token the secret store kept', async () => {
    const { tokens, calls } = keeper({}, 'stored');
    const { service, server } = account({ '/token/revoke': [{ status: 200, body: { ok: true } }] }, { tokens });
    await service.load();
    expect(await service.signOut()).toBe(true);
    expect(service.token()).toBeUndefined();
    expect(calls).toEqual(['load', 'remove']);
    await vi.waitFor(() => expect(server.requests.map((r) => r.path)).toEqual(['/token/revoke']));
    expect((server.requests[0]!.init.headers as Record<string, string>).Authorization).toBe('Bearer stored');

    const kept = account({}, { tokens: keeper({ remove: true }, 'stored').tokens });
    await kept.service.load();
    expect(await kept.service.signOut()).toBe(false);
    expect(kept.service.token()).toBeUndefined();
  });

  it('sends no revoke without a token', async () => {
    const { service, server } = account({});
    expect(await service.signOut()).toBe(true);
    await Promise.resolve();
    expect(server.requests).toEqual([]);
  });

  it('is not available outside the desktop app', async () => {
    const service = new AccountService({ api, fetch: fakeServer({}).fetcher });
    expect(service.available).toBe(false);
    expect(await service.load()).toBeUndefined();
    expect(await service.signIn()).toEqual({ ok: false, reason: 'unavailable', message: 'Signing in works in the desktop app.' });
  });
});

describe('openInBrowser', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('counts a tab that opened in a plain browser, cut from this page', async () => {
    const tab = { opener: {} as unknown, location: { replace: vi.fn() } };
    // as browsers do: asked for "noopener" or "noreferrer", window.open answers null even when it opened the tab
    let opens = true;
    const open = vi.fn((_url?: string, _target?: string, features = '') => (/noopener|noreferrer/.test(features) || !opens ? null : tab));
    vi.stubGlobal('window', { open });
    expect(await openInBrowser('https://vorn.example/page')).toBe(true);
    expect(tab.opener).toBeNull();
    expect(tab.location.replace).toHaveBeenCalledWith('https://vorn.example/page');
    opens = false;
    expect(await openInBrowser('https://vorn.example/page')).toBe(false);
  });

  it('opens through the shell on the desktop and answers false when it fails', async () => {
    const { shell, remove } = installFakeShell();
    try {
      shell.on('plugin:opener|open_url', () => null);
      expect(await openInBrowser('https://vorn.example/page')).toBe(true);
      expect(shell.callsOf('plugin:opener|open_url')[0]!.args).toEqual({ url: 'https://vorn.example/page' });
      shell.on('plugin:opener|open_url', () => {
        throw new Error('not allowed');
      });
      expect(await openInBrowser('https://vorn.example/page')).toBe(false);
    } finally {
      remove();
    }
  });
});

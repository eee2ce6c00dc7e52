import { describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../i18n';
import type { GiftInscription } from '../model/WorldEnvelope';
import { GiftClient, problemOfStatus, type GiftProblem, type Refusal } from './GiftClient';
import type { GiftFiles } from './GiftFiles';
import { GiftPoller } from './GiftPoller';
import { cleanOutgoing, giveWorld, receiveGifts } from './gifts';

const base = 'https://vorn.example';
const preview = 'data:image/jpeg;base64,AAAA';

type Route = (init: RequestInit) => { status: number; body?: unknown } | 'network';

/** A fetch answering "METHOD /path" from routes, recording every request. */
function fakeGiftServer(routes: Record<string, Route>) {
  const requests: { route: string; init: RequestInit }[] = [];
  const fetcher = async (url: string, init: RequestInit = {}): Promise<Response> => {
    const route = `${init.method ?? 'GET'} ${url.slice(`${base}/vorn/gifts`.length) || '/'}`;
    requests.push({ route, init });
    const answer = routes[route]?.(init) ?? { status: 500 };
    if (answer === 'network') throw new TypeError('fetch failed');
    return new Response(answer.body === undefined ? 'not json' : JSON.stringify(answer.body), { status: answer.status });
  };
  return { requests, client: (token: string | null = 'tok') => new GiftClient(base, () => token ?? undefined, fetcher) };
}

/** Gift files in memory. */
function memoryGiftFiles(worlds: Record<string, string> = {}, known: GiftInscription[] = []) {
  const saved: { name: string | undefined; label: string; text: string }[] = [];
  const moved: { native: string; id: string; giver: string | undefined }[] = [];
  const outgoing: { file: string; id: string }[] = [];
  const removed: string[] = [];
  const files: GiftFiles = {
    readWorld: async (native) => worlds[native],
    moveOut: async (native, id, giver) => {
      moved.push({ native, id, giver });
      return true;
    },
    outgoing: async () => outgoing,
    removeOutgoing: async (file) => {
      removed.push(file);
      return true;
    },
    inscriptions: async () => known,
    saveGift: async (name, label, text) => {
      saved.push({ name, label, text });
      return name ?? `${label} 1`;
    },
  };
  return { files, saved, moved, outgoing, removed };
}

const worldText = (extra: Record<string, unknown> = {}) => JSON.stringify({ format: 'vorn-world', world: 'island', strokes: [{ id: 1 }], ...extra });
const world = { name: 'Bay', native: '/home/p/Vorn/Worlds/Bay.vorn' };

describe('GiftClient', () => {
  it('maps refusals to problems', () => {
    const cases: [number, Refusal, 'give' | 'other', GiftProblem][] = [
      [401, {}, 'give', 'signin'],
      [404, {}, 'give', 'unknown'],
      [404, {}, 'other', 'failed'],
      [409, {}, 'give', 'waiting'],
      [413, {}, 'give', 'big'],
      [429, {}, 'other', 'limit'],
      [400, { code: 'gift-to-self', text: 'Reworded: not to you.' }, 'give', 'self'],
      [400, { code: 'world-empty', text: 'Nothing to give yourself.' }, 'give', 'failed'],
      [400, { code: 'gift-to-self' }, 'other', 'failed'],
      [400, { text: 'You cannot give a world to YOURSELF.' }, 'give', 'self'],
      [400, { text: 'You cannot give a world to yourself.' }, 'other', 'failed'],
      [400, { text: 'Bad world' }, 'give', 'failed'],
      [500, {}, 'give', 'failed'],
    ];
    for (const [status, error, operation, problem] of cases)
      expect([status, error, operation, problemOfStatus(status, error, operation)]).toEqual([status, error, operation, problem]);
  });

  it('sends nothing without a token, is offline when the network fails, and refuses answers that do not validate', async () => {
    const server = fakeGiftServer({
      'GET /': () => 'network',
      'GET /sent': () => ({ status: 200, body: { not: 'a list' } }),
      'GET /abc': () => ({ status: 200, body: { id: 'abc', from: 'ann' } }),
      'POST /abc/received': () => ({ status: 200, body: { status: 'waiting' } }),
    });
    expect(await server.client(null).waiting()).toEqual({ ok: false, problem: 'signin' });
    expect(server.requests).toEqual([]);
    expect(await server.client().waiting()).toEqual({ ok: false, problem: 'offline' });
    expect(await server.client().sent()).toEqual({ ok: false, problem: 'failed' });
    expect(await server.client().fetch('abc')).toEqual({ ok: false, problem: 'failed' });
    expect(await server.client().received('abc')).toEqual({ ok: false, problem: 'failed' });
    expect((server.requests[0]!.init.headers as Record<string, string>).Authorization).toBe('Bearer tok');
  });

  it('drops waiting and sent rows that are not whole', async () => {
    const row = { id: 'g1', from: 'ann', message: 'hi', name: 'Bay', sentAt: '2026-01-01T00:00:00Z', preview: '' };
    const server = fakeGiftServer({
      'GET /': () => ({ status: 200, body: [row, { ...row, id: 5 }, { ...row, size: 'big' }, { ...row, size: 12 }, null] }),
      'GET /sent': () => ({
        status: 200,
        body: [
          { id: 'a', to: 'bo', sentAt: 'x', status: 'delivered' },
          { id: 'b', to: 'bo', sentAt: 'x', status: 'lost' },
        ],
      }),
    });
    expect(await server.client().waiting()).toEqual({
      ok: true,
      value: [
        { ...row, size: 0 },
        { ...row, size: 0 },
        { ...row, size: 12 },
      ],
    });
    expect(await server.client().sent()).toEqual({ ok: true, value: [{ id: 'a', to: 'bo', sentAt: 'x', status: 'delivered' }] });
  });
});

describe('giveWorld', () => {
  const given = () => fakeGiftServer({ 'POST /': () => ({ status: 200, body: { id: 'gift-1' } }) });

  it('sends the world without its gift note, with a cleaned message, name and preview, then moves it out', async () => {
    const server = given();
    const memory = memoryGiftFiles({ [world.native]: worldText({ gift: { from: 'x' }, preview }) });
    const outcome = await giveWorld(server.client(), memory.files, { world, to: '  bo ', message: `  ${'m'.repeat(600)} `, self: 'ann' });
    expect(outcome).toEqual({ ok: true, id: 'gift-1', moved: true });
    const body = JSON.parse(server.requests[0]!.init.body as string) as Record<string, string>;
    expect(body.to).toBe('bo');
    expect(body.message).toBe('m'.repeat(500));
    expect(body.name).toBe('Bay');
    expect(body.preview).toBe(preview);
    expect(JSON.parse(body.world!)).not.toHaveProperty('gift');
    expect(memory.moved).toEqual([{ native: world.native, id: 'gift-1', giver: 'ann' }]);
  });

  it('sends a blank message as the default one', async () => {
    const server = given();
    await giveWorld(server.client(), memoryGiftFiles({ [world.native]: worldText() }).files, { world, to: 'bo', message: '   ', self: 'ann' });
    expect(JSON.parse(server.requests[0]!.init.body as string)).toMatchObject({ message: 'A world for you.' });
  });

  it('refuses before any request', async () => {
    const cases: [string, string, string | undefined, GiftProblem][] = [
      ['to oneself in other letter case', 'ANN', worldText(), 'self'],
      ['to a name that is no user ID', 'b o', worldText(), 'unknown'],
      ['a world that is not JSON', 'bo', '{', 'failed'],
      ['a world that cannot be read', 'bo', undefined, 'failed'],
      ['an empty world', 'bo', worldText({ strokes: [] }), 'empty'],
    ];
    for (const [what, to, text, problem] of cases) {
      const server = given();
      const files = memoryGiftFiles(text === undefined ? {} : { [world.native]: text }).files;
      expect([what, await giveWorld(server.client(), files, { world, to, message: '', self: 'ann' })]).toEqual([what, { ok: false, problem }]);
      expect(server.requests).toEqual([]);
    }
  });

  it('sends a world of exactly 8388608 bytes and refuses one byte more', async () => {
    const bare = worldText({ pad: '' });
    const exact = worldText({ pad: 'é'.repeat((8388608 - new TextEncoder().encode(bare).length) / 2) });
    expect(new TextEncoder().encode(exact).length).toBe(8388608);
    const over = exact.replace('"pad":"', '"pad":"x');
    for (const [text, answer] of [
      [exact, { ok: true, id: 'gift-1', moved: true }],
      [over, { ok: false, problem: 'big' }],
    ] as const) {
      const server = given();
      expect(await giveWorld(server.client(), memoryGiftFiles({ [world.native]: text }).files, { world, to: 'bo', message: '', self: 'ann' })).toEqual(answer);
    }
  });

  it("leaves the self check to the server while the user's name is not known yet", async () => {
    const server = fakeGiftServer({ 'POST /': () => ({ status: 400, body: { error: "You can't give a world to yourself.", code: 'gift-to-self' } }) });
    const memory = memoryGiftFiles({ [world.native]: worldText() });
    expect(await giveWorld(server.client(), memory.files, { world, to: 'ann', message: '', self: undefined })).toEqual({ ok: false, problem: 'self' });
    expect(server.requests).toHaveLength(1);
    expect(memory.moved).toEqual([]);
  });
});

describe('receiveGifts', () => {
  const sentAt = '2026-03-01T10:00:00.000Z';
  const waitingRow = (id: string, extra: Record<string, unknown> = {}) => ({ id, from: 'ann', message: 'for you', name: 'Bay', sentAt, preview, size: 100, ...extra });
  const incoming = (id: string, extra: Record<string, unknown> = {}) => ({ id, from: 'ann', to: 'bo', message: 'for you', name: 'Bay', sentAt, world: worldText(), ...extra });

  function receiving(rows: unknown[], fetched: Record<string, unknown>) {
    const routes: Record<string, Route> = {
      'GET /': () => ({ status: 200, body: rows }),
    };
    for (const [id, body] of Object.entries(fetched)) {
      routes[`GET /${id}`] = () => ({ status: 200, body });
      routes[`POST /${id}/received`] = () => ({ status: 200, body: { status: 'delivered' } });
    }
    return fakeGiftServer(routes);
  }

  it('saves a new gift with its note and the waiting preview, and reports it received', async () => {
    const server = receiving([waitingRow('g1', { name: '' })], { g1: incoming('g1', { name: '', message: ' ' }) });
    const memory = memoryGiftFiles();
    const found = await receiveGifts(server.client(), memory.files, (id) => (id === 'island' ? 'Island' : '?'), 'Bo');
    expect(found).toEqual([{ id: 'g1', from: 'ann' }]);
    expect(memory.saved).toHaveLength(1);
    const saved = memory.saved[0]!;
    expect([saved.name, saved.label]).toEqual([undefined, 'Island']);
    expect(JSON.parse(saved.text)).toMatchObject({ gift: { from: 'ann', to: 'bo', sentAt, message: 'A world for you.' }, preview });
    expect(server.requests.map((r) => r.route)).toEqual(['GET /', 'GET /g1', 'POST /g1/received']);
  });

  it('only reports a gift already in the library, whatever language its default message was written in', async () => {
    const known = [
      { from: 'ann', to: 'bo', sentAt, message: 'for you' },
      { from: 'cy', to: 'bo', sentAt, message: 'A world for you.' },
    ];
    const rows = [waitingRow('g1'), waitingRow('g2', { from: 'cy', message: '' })];
    setLanguage('zh-CN');
    try {
      const server = receiving(rows, { g1: incoming('g1'), g2: incoming('g2', { from: 'cy', message: '' }) });
      const memory = memoryGiftFiles({}, known);
      expect(await receiveGifts(server.client(), memory.files, () => 'Island', 'bo')).toEqual([]);
      expect(memory.saved).toEqual([]);
      expect(server.requests.map((r) => r.route)).toEqual(['GET /', 'POST /g1/received', 'POST /g2/received']);
    } finally {
      setLanguage('en');
    }
  });

  it('refuses a gift for another user, one past the size limit, and takes nothing before the user is known', async () => {
    const big = worldText({ pad: 'x'.repeat(8388608 + 1024 * 1024) });
    const rows = [waitingRow('g1'), waitingRow('g2'), waitingRow('g3', { size: 8388608 + 1024 * 1024 + 1 }), waitingRow('bad id')];
    const server = receiving(rows, { g1: incoming('g1', { to: 'cy' }), g2: incoming('g2', { world: big }), g3: incoming('g3') });
    const memory = memoryGiftFiles();
    expect(await receiveGifts(server.client(), memory.files, () => 'Island', 'bo')).toEqual([]);
    expect(memory.saved).toEqual([]);
    expect(server.requests.map((r) => r.route)).toEqual(['GET /', 'GET /g1', 'GET /g2']);

    const early = receiving(rows, {});
    expect(await receiveGifts(early.client(), memory.files, () => 'Island', undefined)).toEqual([]);
    expect(early.requests).toEqual([]);
  });

  it('skips a gift whose fetch fails or names another id, and one that does not save', async () => {
    const server = receiving([waitingRow('g1'), waitingRow('g2'), waitingRow('g3')], { g1: incoming('other'), g3: incoming('g3') });
    const memory = memoryGiftFiles();
    memory.files.saveGift = async () => undefined;
    expect(await receiveGifts(server.client(), memory.files, () => 'Island', 'bo')).toEqual([]);
    expect(server.requests.map((r) => r.route)).toEqual(['GET /', 'GET /g1', 'GET /g2', 'GET /g3']);
  });
});

describe('cleanOutgoing and the poller', () => {
  it('deletes only the copies the server reports delivered', async () => {
    const server = fakeGiftServer({
      'GET /sent': () => ({
        status: 200,
        body: [
          { id: 'a', to: 'bo', sentAt: 'x', status: 'delivered' },
          { id: 'b', to: 'bo', sentAt: 'x', status: 'waiting' },
        ],
      }),
    });
    const memory = memoryGiftFiles();
    expect(await cleanOutgoing(server.client(), memory.files, 'ann')).toBe(0);
    expect(server.requests).toEqual([]);
    memory.outgoing.push({ file: 'A.vorn', id: 'a' }, { file: 'B.vorn', id: 'b' });
    expect(await cleanOutgoing(server.client(), memory.files, 'ann')).toBe(1);
    expect(memory.removed).toEqual(['A.vorn']);
  });

  it('folds runs asked for during a run into one more pass', async () => {
    let release: () => void = () => undefined;
    let passes = 0;
    const server = fakeGiftServer({
      'GET /': () => ({ status: 200, body: [] }),
    });
    const memory = memoryGiftFiles();
    memory.files.inscriptions = () => {
      passes += 1;
      return new Promise((resolve) => {
        release = () => resolve([]);
      });
    };
    const heard = vi.fn();
    const poller = new GiftPoller(
      server.client(),
      memory.files,
      () => 'bo',
      () => 'Island',
      heard,
    );
    const first = poller.run();
    await vi.waitFor(() => expect(passes).toBe(1));
    expect(poller.run()).toBe(first);
    expect(poller.run()).toBe(first);
    release();
    await vi.waitFor(() => expect(passes).toBe(2));
    release();
    await first;
    expect(passes).toBe(2);
    expect(heard).not.toHaveBeenCalled();
    const next = poller.run();
    expect(next).not.toBe(first);
    await vi.waitFor(() => expect(passes).toBe(3));
    release();
    await next;
  });
});

import { describe, expect, it } from 'vitest';
import { reconnectDelay, ServerLink, type LinkSocket, type LinkTimers } from './ServerLink';

class FakeSocket implements LinkSocket {
  readyState = 0;
  onopen: ((event: unknown) => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: ((event: unknown) => void) | null = null;
  onclose: ((event: unknown) => void) | null = null;
  readonly sent: string[] = [];
  closed = false;
  constructor(readonly url: string) {}
  send(text: string): void {
    this.sent.push(text);
  }
  close(): void {
    this.closed = true;
  }
  opened(): void {
    this.readyState = 1;
    this.onopen?.({});
  }
  dropped(): void {
    this.readyState = 3;
    this.onerror?.({});
    this.onclose?.({});
  }
  frame(data: unknown): void {
    this.onmessage?.({ data });
  }
}

class FakeTimers implements LinkTimers {
  readonly pending = new Map<number, { run: () => void; ms: number }>();
  private next = 1;
  set(run: () => void, ms: number): unknown {
    const id = this.next++;
    this.pending.set(id, { run, ms });
    return id;
  }
  clear(handle: unknown): void {
    this.pending.delete(handle as number);
  }
  /** the one pending timer's pause, after which it fires */
  fire(): number {
    expect(this.pending.size).toBe(1);
    const [id, timer] = [...this.pending][0]!;
    this.pending.delete(id);
    timer.run();
    return timer.ms;
  }
}

function makeLink(failMaking = false) {
  const sockets: FakeSocket[] = [];
  const timers = new FakeTimers();
  const link = new ServerLink({
    url: 'ws://127.0.0.1:1/vorn/connection',
    timers,
    factory: (url) => {
      if (failMaking) throw new Error('refused');
      const socket = new FakeSocket(url);
      sockets.push(socket);
      return socket;
    },
  });
  const states: string[] = [];
  link.onState((state) => states.push(state));
  return { link, sockets, timers, states, last: () => sockets[sockets.length - 1]! };
}

describe('ServerLink', () => {
  it('waits 1, 2, 4, 8, 16 and then 30 s between attempts, and 1 s again after an open', () => {
    expect([1, 2, 3, 4, 5, 6, 7, 50].map(reconnectDelay)).toEqual([1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000]);
    const { link, sockets, timers, last } = makeLink();
    link.connect();
    const pauses: number[] = [];
    for (let i = 0; i < 7; i += 1) {
      last().dropped();
      pauses.push(timers.fire());
    }
    expect(pauses).toEqual([1000, 2000, 4000, 8000, 16000, 30000, 30000]);
    expect(sockets).toHaveLength(8);
    last().opened();
    last().dropped();
    expect(timers.fire()).toBe(1000);
  });

  it('retries when a socket cannot even be made', () => {
    const { link, timers, states } = makeLink(true);
    link.connect();
    expect(link.state).toBe('closed');
    expect(states).toEqual(['connecting', 'closed']);
    expect(timers.fire()).toBe(1000);
    expect(timers.pending.size).toBe(1);
  });

  it('makes one socket for two connects and none after a disconnect in the pause', () => {
    const { link, sockets, timers, states } = makeLink();
    link.connect();
    link.connect();
    expect(sockets).toHaveLength(1);
    sockets[0]!.dropped();
    expect(timers.pending.size).toBe(1);
    link.disconnect();
    expect(timers.pending.size).toBe(0);
    expect(sockets).toHaveLength(1);
    expect(states).toEqual(['connecting', 'closed']);
  });

  it('ignores a detached socket and closes it on disconnect', () => {
    const { link, sockets, timers, states } = makeLink();
    link.connect();
    const first = sockets[0]!;
    first.opened();
    link.disconnect();
    expect(first.closed).toBe(true);
    first.dropped();
    first.frame('{"type":"x"}');
    expect(timers.pending.size).toBe(0);
    expect(states).toEqual(['connecting', 'open', 'closed']);
  });

  it('sends only while open, as one JSON text frame', () => {
    const { link, last } = makeLink();
    expect(link.send({ type: 'hello', token: 't' })).toBe(false);
    link.connect();
    expect(link.send({ type: 'hello', token: 't' })).toBe(false);
    last().opened();
    expect(link.send({ type: 'hello', token: 't' })).toBe(true);
    expect(last().sent).toEqual(['{"type":"hello","token":"t"}']);
    last().send = () => {
      throw new Error('gone');
    };
    expect(link.send({ type: 'hello', token: 't' })).toBe(false);
  });

  it('hands a message to its kind first, then to "*", and refuses bad frames', () => {
    const { link, last } = makeLink();
    const heard: string[] = [];
    link.on('*', (m) => heard.push(`*:${(m as { type: string }).type}`));
    const off = link.on('signed-in', () => heard.push('signed-in'));
    link.connect();
    last().opened();
    for (const frame of ['[1,2]', '{"user":"a"}', '{"type":5}', 'not json', new ArrayBuffer(4), 'null']) last().frame(frame);
    expect(heard).toEqual([]);
    last().frame('{"type":"signed-in","user":"ann"}');
    expect(heard).toEqual(['signed-in', '*:signed-in']);
    off();
    last().frame('{"type":"signed-in","user":"ann"}');
    expect(heard.slice(2)).toEqual(['*:signed-in']);
  });

  it('applies listeners added or removed during a dispatch from the next message', () => {
    const { link, last } = makeLink();
    const heard: string[] = [];
    let offSecond = () => undefined as void;
    link.on('gift-waiting', () => {
      heard.push('first');
      offSecond();
      link.on('gift-waiting', () => heard.push('late'));
    });
    offSecond = link.on('gift-waiting', () => heard.push('second'));
    link.connect();
    last().opened();
    last().frame('{"type":"gift-waiting"}');
    expect(heard).toEqual(['first', 'second']);
  });
});

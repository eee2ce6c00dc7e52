// The one live connection to the server: a WebSocket that is open while wanted,
// reconnects after a growing pause when it drops, and hands each message to the
// listeners of its kind.

import type { LiveConnection } from './LiveConnection';
import type { LinkState } from '../model/SessionTransport';
import type { ClientMessage } from '../model/sessionMessage';
import { connectionUrl } from './serverBase';

/** What the link needs of a WebSocket. */
export interface LinkSocket {
  readonly readyState: number;
  onopen: ((event: unknown) => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
  onerror: ((event: unknown) => void) | null;
  onclose: ((event: unknown) => void) | null;
  send(text: string): void;
  close(): void;
}

export interface LinkTimers {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

export interface ServerLinkOptions {
  readonly url?: string;
  readonly factory?: (url: string) => LinkSocket;
  readonly timers?: LinkTimers;
}

/** WebSocket's OPEN ready state. */
const socketOpen = 1;
/** The longest pause between attempts, ms: a server that is down for long is still found soon after it returns. */
const longestPauseMs = 30000;

/** The pause before the n-th attempt in a row, ms: 1 s doubling up to 30 s. */
export function reconnectDelay(failures: number): number {
  return Math.min(longestPauseMs, 1000 * 2 ** Math.max(0, failures - 1));
}

const windowTimers: LinkTimers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

type Listener = (message: unknown) => void;

function detach(socket: LinkSocket): void {
  socket.onopen = null;
  socket.onmessage = null;
  socket.onerror = null;
  socket.onclose = null;
}

export class ServerLink implements LiveConnection {
  private socket: LinkSocket | undefined;
  private wanted = false;
  private failures = 0;
  private timer: unknown;
  private current: LinkState = 'closed';
  private readonly heard = new Map<string, Set<Listener>>();
  private readonly states = new Set<(state: LinkState) => void>();
  private readonly url: string;
  private readonly factory: (url: string) => LinkSocket;
  private readonly timers: LinkTimers;

  constructor(options: ServerLinkOptions = {}) {
    this.url = options.url ?? connectionUrl();
    this.factory = options.factory ?? ((url) => new WebSocket(url) as unknown as LinkSocket);
    this.timers = options.timers ?? windowTimers;
  }

  get state(): LinkState {
    return this.current;
  }

  connect(): void {
    this.wanted = true;
    if (this.socket) return;
    this.cancelTimer();
    this.open();
  }

  disconnect(): void {
    this.wanted = false;
    this.failures = 0;
    this.cancelTimer();
    const socket = this.socket;
    this.socket = undefined;
    if (socket) {
      detach(socket);
      try {
        socket.close();
      } catch {
        // closing a socket that is already gone
      }
    }
    this.setState('closed');
  }

  send(message: ClientMessage): boolean {
    const socket = this.socket;
    if (!socket || socket.readyState !== socketOpen) return false;
    try {
      socket.send(JSON.stringify(message));
      return true;
    } catch {
      return false;
    }
  }

  on(kind: string, listener: Listener): () => void {
    let set = this.heard.get(kind);
    if (!set) {
      set = new Set();
      this.heard.set(kind, set);
    }
    set.add(listener);
    return () => {
      this.heard.get(kind)?.delete(listener);
    };
  }

  onState(listener: (state: LinkState) => void): () => void {
    this.states.add(listener);
    return () => {
      this.states.delete(listener);
    };
  }

  private open(): void {
    this.setState('connecting');
    let socket: LinkSocket;
    try {
      socket = this.factory(this.url);
    } catch {
      this.dropped();
      return;
    }
    this.socket = socket;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      this.failures = 0;
      this.setState('open');
    };
    socket.onmessage = (event) => {
      if (this.socket === socket) this.receive(event.data);
    };
    // an error is always followed by a close
    socket.onerror = () => undefined;
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.socket = undefined;
      detach(socket);
      this.dropped();
    };
  }

  private dropped(): void {
    this.setState('closed');
    if (!this.wanted) return;
    this.failures += 1;
    this.cancelTimer();
    this.timer = this.timers.set(() => {
      this.timer = undefined;
      if (this.wanted && !this.socket) this.open();
    }, reconnectDelay(this.failures));
  }

  private cancelTimer(): void {
    if (this.timer === undefined) return;
    this.timers.clear(this.timer);
    this.timer = undefined;
  }

  private receive(data: unknown): void {
    if (typeof data !== 'string') return;
    let message: unknown;
    try {
      message = JSON.parse(data);
    } catch {
      return;
    }
    if (typeof message !== 'object' || message === null || Array.isArray(message)) return;
    const type = (message as { type?: unknown }).type;
    if (typeof type !== 'string') return;
    const listeners = [...(this.heard.get(type) ?? []), ...(type === '*' ? [] : (this.heard.get('*') ?? []))];
    for (const listener of listeners) listener(message);
  }

  private setState(next: LinkState): void {
    if (next === this.current) return;
    this.current = next;
    for (const listener of [...this.states]) listener(next);
  }
}

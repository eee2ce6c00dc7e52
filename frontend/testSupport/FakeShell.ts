// A stand-in for the desktop shell's injected global, for tests: commands are
// answered by handlers keyed by name, and channel messages can be sent.

import type { ChannelRef, ShellGlobal } from '../platform/shell';

export type FakeHandler = (args: Record<string, unknown>) => unknown;

export interface FakeCall {
  readonly command: string;
  readonly args: Record<string, unknown>;
}

export class FakeShell implements ShellGlobal {
  readonly version = 1;
  readonly label = 'main';
  readonly calls: FakeCall[] = [];
  private readonly handlers = new Map<string, FakeHandler>();
  private readonly channels = new Map<number, (message: unknown) => void>();
  private nextChannel = 1;

  /** Answers `command` with the handler's value; a thrown string or error rejects with its text. */
  on(command: string, handler: FakeHandler): this {
    this.handlers.set(command, handler);
    return this;
  }

  invoke(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
    this.calls.push({ command, args: JSON.parse(JSON.stringify(args)) as Record<string, unknown> });
    const handler = this.handlers.get(command);
    if (!handler) return Promise.reject(`Command ${command} not found`);
    try {
      return Promise.resolve(handler(args));
    } catch (error) {
      return Promise.reject(error instanceof Error ? error.message : error);
    }
  }

  channel(onMessage: (message: unknown) => void): ChannelRef {
    const id = this.nextChannel++;
    this.channels.set(id, onMessage);
    return { __vornChannel: id };
  }

  dropChannel(channel: ChannelRef | number): void {
    this.channels.delete(typeof channel === 'number' ? channel : channel.__vornChannel);
  }

  /** Sends a message on a channel, as the shell does; false when the page dropped it. */
  send(channel: ChannelRef | number, message: unknown): boolean {
    const onMessage = this.channels.get(typeof channel === 'number' ? channel : channel.__vornChannel);
    if (!onMessage) return false;
    onMessage(message);
    return true;
  }

  get openChannels(): number {
    return this.channels.size;
  }

  callsOf(command: string): FakeCall[] {
    return this.calls.filter((c) => c.command === command);
  }
}

/** Installs a fake as the page's shell global; the answer removes it again. */
export function installFakeShell(shell = new FakeShell()): { shell: FakeShell; remove: () => void } {
  const target = globalThis as Record<string, unknown>;
  target.__VORN_SHELL__ = shell;
  return { shell, remove: () => delete target.__VORN_SHELL__ };
}

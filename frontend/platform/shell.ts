// The page's side of the desktop shell bridge: the global that the shell
// injects at document start, and typed invocation over it.

/** A channel made by the page; the shell sends JSON messages on it. */
export interface ChannelRef {
  readonly __vornChannel: number;
}

/** The global object the desktop shell injects into its own page. */
export interface ShellGlobal {
  readonly version: number;
  readonly label: string;
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Present on the program's own scheme: the bytes travel as request and response bodies. */
  invokeBytes?(command: string, args: Record<string, unknown>, body?: Uint8Array): Promise<unknown>;
  channel(onMessage: (message: unknown) => void): ChannelRef;
  dropChannel(channel: ChannelRef | number): void;
}

const globalName = '__VORN_SHELL__';

/** A command the shell refused or that failed; `message` is the shell's plain text. */
export class ShellCommandError extends Error {
  readonly command: string;
  constructor(command: string, text: string) {
    super(text);
    this.name = 'ShellCommandError';
    this.command = command;
  }
}

function shellGlobal(): ShellGlobal | undefined {
  const value = (globalThis as Record<string, unknown>)[globalName];
  if (typeof value !== 'object' || value === null) return undefined;
  const shell = value as Partial<ShellGlobal>;
  return typeof shell.invoke === 'function' && typeof shell.channel === 'function' ? (value as ShellGlobal) : undefined;
}

/** True when the page runs inside the desktop shell. */
export function isDesktopShell(): boolean {
  return shellGlobal() !== undefined;
}

function requireShell(command: string): ShellGlobal {
  const shell = shellGlobal();
  if (!shell) throw new ShellCommandError(command, 'Not running in the desktop app');
  return shell;
}

function errorText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

/** Invokes a shell or program command; rejects with a ShellCommandError. */
export async function invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const shell = requireShell(command);
  try {
    return (await shell.invoke(command, args)) as T;
  } catch (reason) {
    throw new ShellCommandError(command, errorText(reason));
  }
}

/** Whether calls can carry bytes as bodies instead of base64 text. */
export function hasBytePath(): boolean {
  return typeof shellGlobal()?.invokeBytes === 'function';
}

/** Invokes a command over the byte path; an answer of bytes comes back as an ArrayBuffer. */
export async function invokeBytes<T>(command: string, args: Record<string, unknown>, body?: Uint8Array): Promise<T> {
  const shell = requireShell(command);
  if (!shell.invokeBytes) throw new ShellCommandError(command, 'The shell has no byte path');
  try {
    return (await shell.invokeBytes(command, args, body)) as T;
  } catch (reason) {
    throw new ShellCommandError(command, errorText(reason));
  }
}

/** A channel for progress or event messages, released with `close`. */
export class Channel<M> {
  readonly ref: ChannelRef;
  private readonly shell: ShellGlobal;

  constructor(onMessage: (message: M) => void, command = 'channel') {
    this.shell = requireShell(command);
    this.ref = this.shell.channel((message) => onMessage(message as M));
  }

  close(): void {
    this.shell.dropChannel(this.ref);
  }
}

// The account: browser sign-in, the saved token in the desktop's secret store, sign-out,
// and the one way the program opens a web page outside itself.

import { translate } from '../i18n';
import { clock } from '../model/clock';
import { isUserName } from '../model/localAuthor';
import { commands, invoke, isDesktopShell } from '../platform';
import { serverBase } from './serverBase';
import { jsonHeaders, jsonOf, timedFetch, type FetchLike } from './timedFetch';

export type SignInFailure = 'unavailable' | 'failed' | 'cancelled' | 'timed-out' | 'refused';

export type SignInResult =
  | { readonly ok: true; readonly token: string; readonly user: string }
  | {
      readonly ok: false;
      readonly reason: SignInFailure;
      readonly message: string;
      /** the sign-in page the browser could not be opened on, for the user to open by hand */
      readonly link?: string;
    };

/** The validated answer of a sign-in start. */
export interface SignInTicket {
  readonly link: string;
  readonly id: string;
  /** the pause between polls, ms */
  readonly every: number;
}

/** The user manual always lives on the maker's production server. */
export const userManualUrl = 'https://vorn.kelditch.com/vorn/user-manual';

/** Every account request's time-out, ms. */
const requestTimeoutMs = 15000;
/** How long a browser sign-in may take, ms. */
const signInDeadlineMs = 300000;
/** Polls are at least this far apart, ms, whatever the server asks. */
const shortestPollMs = 2000;
const longestPollMs = 30000;
const maxIdChars = 512;
const maxTokenChars = 2000;

/** Loads the shell's invocation interface and invokes a native command. */
export async function invokeCommand<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  return invoke<T>(name, args);
}

/**
 * Opens a page in the system browser (desktop) or a new tab. In a plain browser the tab is
 * opened first and cut from this page by hand: asking for "noopener" would make the browser
 * answer no window even when it opened one.
 */
export async function openInBrowser(url: string): Promise<boolean> {
  try {
    if (isDesktopShell()) {
      await invokeCommand(commands.opener.openUrl, { url });
      return true;
    }
    const opened = window.open('about:blank', '_blank');
    if (!opened) return false;
    opened.opener = null;
    opened.location.replace(url);
    return true;
  } catch {
    return false;
  }
}

/** Where the account keeps its token; the desktop's secret store through the token commands. */
export interface TokenKeeper {
  available(): boolean;
  load(): Promise<string | null>;
  save(token: string): Promise<void>;
  remove(): Promise<void>;
}

export const secretStoreTokens: TokenKeeper = {
  available: isDesktopShell,
  load: () => invokeCommand<string | null>(commands.program.accountTokenLoad),
  save: async (token) => {
    await invokeCommand(commands.program.accountTokenSave, { token });
  },
  remove: async () => {
    await invokeCommand(commands.program.accountTokenDelete);
  },
};

export interface AccountOptions {
  /** the accounts address */
  readonly api?: string;
  readonly fetch?: FetchLike;
  readonly tokens?: TokenKeeper;
  readonly open?: (url: string) => Promise<boolean>;
  /** sleeps ms, ending early when the signal aborts */
  readonly sleep?: (ms: number, signal: AbortSignal) => Promise<void>;
  readonly now?: () => number;
}

function abortableSleep(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      signal.removeEventListener('abort', done);
      resolve();
    };
    const timer = setTimeout(done, ms);
    signal.addEventListener('abort', done);
  });
}

const failure = (reason: SignInFailure, message: string): Extract<SignInResult, { ok: false }> => ({ ok: false, reason, message: translate(message) });

/** The poll pause the server asks for, in ms, kept within 2 to 30 s. */
export function pollPause(interval: unknown): number {
  if (typeof interval !== 'number' || !Number.isFinite(interval)) return shortestPollMs;
  const ms = interval * 1000;
  return ms > shortestPollMs ? Math.min(longestPollMs, ms) : shortestPollMs;
}

/** The start answer as a ticket, or none when it is not one or its page is on another origin. */
export function readSignInTicket(value: unknown, api: string): SignInTicket | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const { url, id, interval } = value as Record<string, unknown>;
  if (typeof url !== 'string' || typeof id !== 'string' || id.length < 1 || id.length > maxIdChars) return undefined;
  try {
    if (new URL(url).origin !== new URL(api).origin) return undefined;
  } catch {
    return undefined;
  }
  return { link: url, id, every: pollPause(interval) };
}

function readSignedIn(value: unknown): { token: string; user: string } | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const { token, user } = value as Record<string, unknown>;
  if (typeof token !== 'string' || token.length < 1 || token.length > maxTokenChars || !isUserName(user)) return undefined;
  return { token, user };
}

export class AccountService {
  user: string | undefined;
  private saved: string | undefined;
  private under: AbortController | undefined;
  private readonly api: string;
  private readonly fetcher: FetchLike;
  private readonly tokens: TokenKeeper;
  private readonly open: (url: string) => Promise<boolean>;
  private readonly sleep: (ms: number, signal: AbortSignal) => Promise<void>;
  private readonly now: () => number;

  constructor(options: AccountOptions = {}) {
    this.api = options.api ?? `${serverBase}/vorn/accounts`;
    this.fetcher = options.fetch ?? ((input, init) => fetch(input, init));
    this.tokens = options.tokens ?? secretStoreTokens;
    this.open = options.open ?? openInBrowser;
    this.sleep = options.sleep ?? abortableSleep;
    this.now = options.now ?? (() => clock.now());
  }

  get available(): boolean {
    return this.tokens.available();
  }

  token(): string | undefined {
    return this.saved;
  }

  async load(): Promise<string | undefined> {
    if (!this.available) return undefined;
    try {
      const token = await this.tokens.load();
      this.saved = typeof token === 'string' && token !== '' ? token : undefined;
    } catch {
      this.saved = undefined;
    }
    return this.saved;
  }

  async signIn(): Promise<SignInResult> {
    if (!this.available) return failure('unavailable', 'Signing in works in the desktop app.');
    this.under?.abort();
    const under = new AbortController();
    this.under = under;
    let result: SignInResult;
    try {
      result = await this.browserSignIn(under.signal);
    } finally {
      if (this.under === under) this.under = undefined;
    }
    if (!result.ok) return result;
    this.saved = result.token;
    this.user = result.user;
    await this.tokens.save(result.token).catch(() => undefined);
    return result;
  }

  cancelSignIn(): void {
    this.under?.abort();
  }

  /**
   * Forgets the token here and asks the server to revoke it. Answers false when the secret
   * store kept it: it would come back at the next start, so the caller must say so.
   */
  async signOut(): Promise<boolean> {
    const token = this.saved;
    this.saved = undefined;
    this.user = undefined;
    let forgotten = true;
    if (this.available) {
      forgotten = await this.tokens.remove().then(
        () => true,
        () => false,
      );
    }
    if (token) void this.revokeToken(token);
    return forgotten;
  }

  private post(path: string, body: unknown, signal?: AbortSignal): Promise<Response> {
    return timedFetch(this.fetcher, `${this.api}${path}`, { method: 'POST', headers: jsonHeaders, body: JSON.stringify(body) }, requestTimeoutMs, signal);
  }

  private async revokeToken(token: string): Promise<boolean> {
    try {
      const answer = await timedFetch(this.fetcher, `${this.api}/token/revoke`, { method: 'POST', headers: { Authorization: `Bearer ${token}` } }, requestTimeoutMs);
      return answer.ok;
    } catch {
      return false;
    }
  }

  private async browserSignIn(signal: AbortSignal): Promise<SignInResult> {
    let started: Response;
    try {
      started = await this.post('/sign-in/start', { client: 'vorn' }, signal);
    } catch {
      if (signal.aborted) return failure('cancelled', 'Signing in was cancelled.');
      return failure('failed', "Couldn't reach Vorn World. Check your connection and try again.");
    }
    const ticket = started.ok ? readSignInTicket(await jsonOf(started), this.api) : undefined;
    if (!ticket) return failure('failed', "Vorn World didn't start a sign-in. Please try again.");
    if (!(await this.open(ticket.link))) return { ...failure('failed', "Vorn couldn't open your browser."), link: ticket.link };
    const deadline = this.now() + signInDeadlineMs;
    while (!signal.aborted) {
      await this.sleep(ticket.every, signal);
      if (signal.aborted) break;
      if (this.now() > deadline) return failure('timed-out', 'Signing in took too long, so Vorn stopped waiting.');
      let answer: Response;
      try {
        answer = await this.post('/sign-in/poll', { id: ticket.id }, signal);
      } catch {
        continue;
      }
      if (answer.status === 202) continue;
      if (answer.status === 403) return failure('refused', 'Signing in was turned down in the browser.');
      if (answer.status === 404 || answer.status === 410) return failure('timed-out', 'That sign-in ran out of time. Please try again.');
      const signedIn = answer.ok ? readSignedIn(await jsonOf(answer)) : undefined;
      if (signedIn) return { ok: true, ...signedIn };
      return failure('failed', "Vorn World didn't sign you in. Please try again.");
    }
    return failure('cancelled', 'Signing in was cancelled.');
  }
}

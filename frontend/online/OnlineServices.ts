// The online side of the program as the root holds it: the live connection, the account,
// the gift poller and the operations the interface calls.

import { translate } from '../i18n';
import { helloMessage } from '../model/sessionMessage';
import type { LinkState } from '../model/SessionTransport';
import { AccountService, type SignInResult } from './AccountService';
import { GiftClient } from './GiftClient';
import type { LiveConnection } from './LiveConnection';
import { shellGiftFiles, type GiftFiles } from './GiftFiles';
import { GiftPoller } from './GiftPoller';
import { giveWorld, type GiveOutcome, type NewGift } from './gifts';
import { sendIssueReport, type IssueForm, type IssueReportResult } from './issueReport';
import { serverBase } from './serverBase';
import { ServerLink } from './ServerLink';
import type { FetchLike } from './timedFetch';

export type { LiveConnection } from './LiveConnection';

/** What the services need of the paint-together client. */
export interface SessionUser {
  readonly user: string | undefined;
  signedOut(): void;
}

export interface GiveWorldRequest {
  readonly world: { readonly name: string; readonly native: string };
  readonly to: string;
  readonly message: string;
}

export type GiftsHeard = (gifts: readonly NewGift[], cleaned: number) => void;

export interface OnlineWiring {
  readonly connection: LiveConnection;
  /** the saved sign-in token, if any */
  token(): string | undefined;
  /** loads the saved token; resolves to it or none */
  loadToken(): Promise<string | undefined>;
  /** runs the gift poller once */
  pollGifts(): void;
  /** forgets the poller and every listener */
  stop(): void;
  /** the paint-together client, whose user is the signed-in person once the server named them */
  useSession(session: SessionUser): void;
  /** the signed-in user's name, or none while unknown */
  user(): string | undefined;
  /** a browser sign-in; on success the connection says hello and gifts are polled */
  signIn(): Promise<SignInResult>;
  cancelSignIn(): void;
  /** signs out here and at the server; false when the token could not be removed from the secret store */
  signOut(): Promise<boolean>;
  giveWorld(request: GiveWorldRequest): Promise<GiveOutcome>;
  /** listens to gift poll results that brought something; returns the unsubscribe */
  onGifts(listener: GiftsHeard): () => void;
  sendIssueReport(form: IssueForm): Promise<IssueReportResult>;
}

export interface OnlineOptions {
  readonly base?: string;
  readonly connection?: LiveConnection;
  readonly accounts?: AccountService;
  readonly files?: GiftFiles;
  readonly fetch?: FetchLike;
  /** the label of a built-in world, for gifts without a name */
  readonly worldLabel?: (world: string) => string;
}

/** How long giving waits for the server to name the user after start, ms. */
const nameWaitMs = 10000;

export function createOnlineServices(options: OnlineOptions = {}): OnlineWiring {
  const base = options.base ?? serverBase;
  const fetcher = options.fetch ?? ((input: string, init?: RequestInit) => fetch(input, init));
  const connection = options.connection ?? new ServerLink();
  const accounts = options.accounts ?? new AccountService({ api: `${base}/vorn/accounts`, fetch: fetcher });
  const files = options.files ?? shellGiftFiles;
  const client = new GiftClient(base, () => accounts.token(), fetcher);
  const listeners = new Set<GiftsHeard>();
  let session: SessionUser | undefined;
  let stopped = false;

  const user = () => session?.user ?? accounts.user;
  const poller = new GiftPoller(client, files, user, options.worldLabel ?? ((world) => world), (gifts, cleaned) => {
    for (const listener of [...listeners]) listener(gifts, cleaned);
  });
  // after the current message has reached every listener, so a `signed-in` has named the user
  const pollGifts = () => {
    void Promise.resolve().then(() => (stopped ? undefined : poller.run()));
  };

  /** The user's name, waiting a little for the server's `signed-in` while connected. */
  const namedUser = (): Promise<string | undefined> => {
    const known = user();
    if (known !== undefined || !accounts.token() || connection.state === 'closed') return Promise.resolve(known);
    return new Promise((resolve) => {
      const finish = () => {
        clearTimeout(timer);
        offMessage();
        offState();
        resolve(user());
      };
      const timer = setTimeout(finish, nameWaitMs);
      // the session reads `signed-in` itself; this listener runs after it has
      const offMessage = connection.on('*', (message) => {
        if ((message as { type?: unknown }).type === 'signed-in') finish();
      });
      const offState = connection.onState((state: LinkState) => {
        if (state === 'closed') finish();
      });
    });
  };

  return {
    connection,
    token: () => accounts.token(),
    loadToken: () => accounts.load(),
    pollGifts,
    stop: () => {
      stopped = true;
      listeners.clear();
      accounts.cancelSignIn();
    },
    useSession: (next) => {
      session = next;
    },
    user,
    signIn: async () => {
      const result = await accounts.signIn();
      if (result.ok && !stopped) {
        pollGifts();
        if (connection.state === 'open') connection.send(helloMessage(result.token));
        else connection.connect();
      }
      return result;
    },
    cancelSignIn: () => accounts.cancelSignIn(),
    signOut: async () => {
      const forgotten = await accounts.signOut();
      session?.signedOut();
      connection.disconnect();
      return forgotten;
    },
    giveWorld: async (request) => {
      const outcome = await giveWorld(client, files, { ...request, self: await namedUser() });
      if (outcome.ok) pollGifts();
      return outcome;
    },
    onGifts: (listener) => {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    sendIssueReport: (form) => sendIssueReport(form, `${base}/vorn/report-issue`, fetcher),
  };
}

/** The notice after a sign-out that could not remove the token from the secret store. */
export function signOutNotice(forgotten: boolean): string {
  return forgotten ? translate('Signed out') : translate("Signed out, but Vorn couldn't remove your sign-in from this computer. It may come back when Vorn starts.");
}

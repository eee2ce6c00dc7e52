import type { LinkState, SessionTransport } from '../model/SessionTransport';
import type { TogetherSession } from '../model/TogetherSession';

/** The live connection as the root uses it. */
export interface LiveConnection extends SessionTransport {
  connect(): void;
  disconnect(): void;
}

/**
 * The online side of start-up: the live connection, the saved sign-in token and the gift
 * poller. Until the online services exist every part is inert: the connection stays closed,
 * no token is saved and no gift arrives.
 */
export interface OnlineWiring {
  readonly connection: LiveConnection;
  /** the saved sign-in token, if any */
  token(): string | undefined;
  /** loads the saved token; resolves to it or none */
  loadToken(): Promise<string | undefined>;
  /** runs the gift poller once */
  pollGifts(): void;
  /** forgets the poller */
  stop(): void;
}

export function inertOnlineWiring(): OnlineWiring {
  const connection: LiveConnection = {
    state: 'closed' as LinkState,
    send: () => false,
    on: () => () => undefined,
    onState: () => () => undefined,
    connect: () => undefined,
    disconnect: () => undefined,
  };
  return {
    connection,
    token: () => undefined,
    loadToken: async () => undefined,
    pollGifts: () => undefined,
    stop: () => undefined,
  };
}

/** Gift poll interval while signed in, ms: three minutes keeps the server's load low. */
export const giftPollInterval = 180000;

/**
 * Routes the connection to the session: every message to `handle`, `hello` with the token
 * whenever the connection opens, the loss of the session when it closes, the gift triggers
 * to the poller. Returns the unsubscribe.
 */
export function wireConnection(online: OnlineWiring, together: TogetherSession, onSignInError: (message: unknown) => void): () => void {
  const { connection } = online;
  const offs = [
    connection.on('error', onSignInError),
    connection.on('*', (message) => together.handle(message)),
    connection.onState((state) => {
      const token = online.token();
      if (state === 'open' && token) connection.send({ type: 'hello', token } as never);
      if (state === 'closed') together.connectionLost();
    }),
    connection.on('gift-waiting', () => online.pollGifts()),
    connection.on('gift-delivered', () => online.pollGifts()),
    connection.on('signed-in', () => online.pollGifts()),
  ];
  return () => {
    for (const off of offs) off();
  };
}

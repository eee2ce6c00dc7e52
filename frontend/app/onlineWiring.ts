import { helloMessage } from '../model/sessionMessage';
import type { LinkState } from '../model/SessionTransport';
import type { TogetherSession } from '../model/TogetherSession';
import type { LiveConnection, OnlineWiring } from '../online/OnlineServices';

export type { LiveConnection, OnlineWiring } from '../online/OnlineServices';

/** Online services that do nothing: the connection stays closed, no token is saved and no gift arrives. */
export function inertOnlineWiring(): OnlineWiring {
  const connection: LiveConnection = {
    state: 'closed' as LinkState,
    send: () => false,
    on: () => () => undefined,
    onState: () => () => undefined,
    connect: () => undefined,
    disconnect: () => undefined,
  };
  const unavailable = { ok: false, reason: 'unavailable', message: '' } as const;
  return {
    connection,
    token: () => undefined,
    loadToken: async () => undefined,
    pollGifts: () => undefined,
    stop: () => undefined,
    useSession: () => undefined,
    user: () => undefined,
    signIn: async () => unavailable,
    cancelSignIn: () => undefined,
    signOut: async () => true,
    giveWorld: async () => ({ ok: false, problem: 'offline' }),
    onGifts: () => () => undefined,
    sendIssueReport: async () => ({ ok: false, error: '' }),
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
  online.useSession(together);
  const offs = [
    connection.on('error', onSignInError),
    connection.on('*', (message) => together.handle(message)),
    connection.onState((state) => {
      const token = online.token();
      if (state === 'open' && token) connection.send(helloMessage(token));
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

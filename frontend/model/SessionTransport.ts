import type { ClientMessage } from './sessionMessage';

export type LinkState = 'closed' | 'connecting' | 'open';

/**
 * A link that carries session messages: the live connection, the test relay
 * or the stand-in server. Incoming messages are plain parsed JSON; their
 * reader is the session client's business.
 */
export interface SessionTransport {
  readonly state: LinkState;
  /** Sends one message; false when the link is not open or the send failed. Never throws. */
  send(message: ClientMessage): boolean;
  /** Listens to messages of one `type`, or "*" for all; returns the unsubscribe. */
  on(kind: string, listener: (message: unknown) => void): () => void;
  /** Listens to state changes; returns the unsubscribe. */
  onState(listener: (state: LinkState) => void): () => void;
}

/** What the session client itself needs of a link. */
export type SessionSender = Pick<SessionTransport, 'send'>;

import type { SessionTransport } from '../model/SessionTransport';

/** The live connection as the root uses it: a session transport that can be opened and closed. */
export interface LiveConnection extends SessionTransport {
  connect(): void;
  disconnect(): void;
}

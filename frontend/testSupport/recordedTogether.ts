// Session clients on a link that records what they send, for the client's own tests.
import type { MaterialId } from '../model/materialIds';
import type { ClientMessage } from '../model/sessionMessage';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';

/** A client on a link that records what it sends and can refuse. */
export function recorded() {
  const sent: ClientMessage[] = [];
  const link = { refuse: false, send: (m: ClientMessage) => !link.refuse && sent.push(m) > 0 };
  const document = new WorldDocument();
  const together = new TogetherSession(document, link, () => 0);
  together.signedIn('alice');
  return { sent, link, document, together };
}

/** A hosting client whose session the server has named. */
export function hosting() {
  const client = recorded();
  client.together.start();
  client.together.handle({ type: 'session.started', session: 's1', finishVersion: 1, brushSizeVersion: 1, brushOpacityVersion: 1 });
  client.sent.length = 0;
  return client;
}

export const paintEvents = (sent: readonly ClientMessage[]) => sent.flatMap((m) => (m.type === 'paint' ? [m.event] : []));

export function strokeOf(document: WorldDocument, material: MaterialId, points: number) {
  document.begin({ material, x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
  for (let i = 1; i < points; i += 1) document.append(i * 5, 0, 0.5, i * 10);
  document.end();
}

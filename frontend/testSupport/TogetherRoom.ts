// Painters on the test relay, each with a document and a session client wired
// the way the application root wires them to the live connection.
import { relayToken, TestRelay, type RelayConnection, type RelayOptions } from './TestRelay';
import type { MaterialId } from '../model/materialIds';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';

export interface Painter {
  readonly name: string;
  readonly document: WorldDocument;
  readonly together: TogetherSession;
  readonly connection: RelayConnection;
  /** messages the client has handed to the link */
  sent: number;
}

export class TogetherRoom {
  readonly relay: TestRelay;
  readonly painters: Painter[] = [];
  /** the shared frame clock, ms */
  now = 1000;

  constructor(options: RelayOptions = {}) {
    this.relay = new TestRelay(options);
  }

  /** A painter connected and signed in. */
  join(name: string, width = 1000, height = 700): Painter {
    const connection = this.relay.connect();
    const document = new WorldDocument(width, height);
    const painter: Painter = {
      name,
      document,
      connection,
      sent: 0,
      together: new TogetherSession(
        document,
        {
          send: (message) => {
            const ok = connection.send(message);
            if (ok) painter.sent += 1;
            return ok;
          },
        },
        () => this.now,
      ),
    };
    connection.on('*', (message) => painter.together.handle(message));
    connection.onState((state) => {
      if (state === 'closed') painter.together.connectionLost();
    });
    connection.send({ type: 'hello', token: relayToken(name) });
    this.relay.flush();
    this.painters.push(painter);
    return painter;
  }

  /** One frame for everyone: the clock moves on and every client ticks. */
  frame(ms = 16): void {
    this.now += ms;
    for (const painter of this.painters) painter.together.tick(this.now);
  }

  /** Frames and deliveries until nobody has anything left to send or receive. */
  settle(random?: () => number): void {
    for (let round = 0; round < 10000; round += 1) {
      const before = this.painters.reduce((n, p) => n + p.sent, 0);
      this.frame(500);
      this.relay.flush(random);
      if (this.painters.reduce((n, p) => n + p.sent, 0) === before && !this.relay.busy) return;
    }
    throw new Error('The room never settled');
  }

  /** A stroke of `material` begun by `painter` at `x`, `y` on the room's clock, and drawn 30 px on when `drawn`. */
  begin(painter: Painter, material: MaterialId, x = 0, y = 0, drawn = false): void {
    painter.together.begin({ material, x, y, pressure: 0.5, startedAt: this.now });
    if (drawn) painter.together.append(x + 30, y, 0.5, this.now + 30);
  }

  /** `a` hosts a session that every other painter joins; everything settled. */
  share(host: Painter, ...guests: Painter[]): void {
    host.together.invite(guests.map((g) => g.name));
    this.settle();
    for (const guest of guests) {
      guest.together.accept();
      this.settle();
    }
  }
}

/** A room in which alice hosts and bob has joined. */
export function sharedPair(): { room: TogetherRoom; a: Painter; b: Painter } {
  const room = new TogetherRoom();
  const [a, b] = [room.join('alice'), room.join('bob')];
  room.share(a, b);
  return { room, a, b };
}

/** What a world looks like on one document, in a form that two documents can compare. */
export function worldOf(document: WorldDocument): unknown {
  return {
    file: document.export(),
    strokes: document.strokes.map((s) => [s.author, s.serial, s.material]),
    live: [...document.streams.keys()],
    held: document.waiting.length,
  };
}

/** Each painter's history as one document sees it: kinds and choices, applied or not. */
export function historiesOf(document: WorldDocument, authors: readonly string[]): unknown {
  return authors.map((a) => document.historySteps(a).map((e) => [e.author, e.kind, e.choice, e.applied]));
}

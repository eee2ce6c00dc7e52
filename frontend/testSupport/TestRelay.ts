// An in-memory server for paint-together tests. It keeps the relay rules
// written out in model/testdata/README.md and checked by model/testdata/relayScenarios.json,
// which the stand-in server must pass as well. Delivery is held in queues so a
// test decides when, and in which interleaving between clients, messages move.
import { readClientMessage } from '../model/readSessionMessage';
import { clientCapabilities, type Capabilities, type ClientMessage, type PaintEvent } from '../model/sessionMessage';
import type { LinkState, SessionTransport } from '../model/SessionTransport';

export interface RelayOptions {
  /** users that have accounts; each signs in with `relayToken` of its name */
  readonly users?: readonly string[];
  /** what the server can share */
  readonly capabilities?: Capabilities;
  /** participants of one session, the host included */
  readonly capacity?: number;
}

/** The sign-in token of a test user. */
export function relayToken(user: string): string {
  return `token-${user}`;
}

export const relayUsers = ['alice', 'bob', 'carol', 'dan', 'erin'] as const;

/** How long a clear vote waits for answers, ms. */
export const clearVoteMs = 30000;

type Outgoing = Record<string, unknown> & { type: string };

interface Vote {
  readonly id: number;
  readonly by: string;
  readonly waiting: Set<string>;
  readonly deadline: number;
}

interface RelaySession {
  readonly id: string;
  host: string;
  /** in order of joining */
  readonly participants: string[];
  readonly frame: Record<string, unknown>;
  /** every paint message in server order, replayed to joiners */
  readonly history: Outgoing[];
  seq: number;
  readonly invited: Set<string>;
  /** participants whose stroke began and has not ended */
  readonly live: Set<string>;
  votes: number;
  vote?: Vote;
}

/** One client's end of the relay; it behaves like the live connection. */
export class RelayConnection implements SessionTransport {
  state: LinkState = 'open';
  user: string | undefined;
  /** while set, sends answer false as a link that cannot send */
  refuseSends = false;
  /** messages delivered to this client so far, in order */
  readonly received: unknown[] = [];
  readonly toServer: unknown[] = [];
  readonly toClient: unknown[] = [];
  private readonly heard = new Map<string, Set<(message: unknown) => void>>();
  private readonly states = new Set<(state: LinkState) => void>();

  constructor(private readonly relay: TestRelay) {}

  send(message: ClientMessage): boolean {
    if (this.state !== 'open' || this.refuseSends) return false;
    try {
      this.toServer.push(JSON.parse(JSON.stringify(message)));
      return true;
    } catch {
      return false;
    }
  }

  on(kind: string, listener: (message: unknown) => void): () => void {
    let set = this.heard.get(kind);
    if (!set) this.heard.set(kind, (set = new Set()));
    set.add(listener);
    return () => set.delete(listener);
  }

  onState(listener: (state: LinkState) => void): () => void {
    this.states.add(listener);
    return () => this.states.delete(listener);
  }

  /** The connection drops: the server forgets it and the client is told. */
  close(): void {
    if (this.state === 'closed') return;
    this.state = 'closed';
    this.toServer.length = 0;
    this.toClient.length = 0;
    this.relay.disconnected(this);
    for (const listener of [...this.states]) listener('closed');
  }

  /** Hands the next waiting message to the client's listeners. */
  deliverOne(): boolean {
    const message = this.toClient.shift();
    if (message === undefined) return false;
    this.received.push(message);
    const type = (message as { type: string }).type;
    for (const listener of [...(this.heard.get(type) ?? [])]) listener(message);
    for (const listener of [...(this.heard.get('*') ?? [])]) listener(message);
    return true;
  }
}

export class TestRelay {
  now = 0;
  private readonly known: ReadonlySet<string>;
  private readonly capabilities: Capabilities;
  private readonly capacity: number;
  private readonly connections: RelayConnection[] = [];
  private readonly sessions = new Map<string, RelaySession>();
  private sessionCount = 0;

  constructor(options: RelayOptions = {}) {
    this.known = new Set(options.users ?? relayUsers);
    this.capabilities = options.capabilities ?? clientCapabilities;
    this.capacity = options.capacity ?? 8;
  }

  connect(): RelayConnection {
    const connection = new RelayConnection(this);
    this.connections.push(connection);
    return connection;
  }

  /** Whether any message waits in either direction. */
  get busy(): boolean {
    return this.connections.some((c) => c.toServer.length > 0 || c.toClient.length > 0);
  }

  /** Moves one waiting message: from a client to the server, or from the server to a client. */
  step(random: () => number = Math.random): boolean {
    const queues: (() => void)[] = [];
    for (const connection of this.connections) {
      if (connection.toServer.length > 0) queues.push(() => this.receive(connection, connection.toServer.shift()));
      if (connection.toClient.length > 0) queues.push(() => connection.deliverOne());
    }
    if (queues.length === 0) return false;
    queues[Math.floor(random() * queues.length)]!();
    return true;
  }

  /** Delivers everything, in order per connection; with a random source the connections interleave at random. */
  flush(random?: () => number): void {
    for (let guard = 0; this.busy; guard += 1) {
      if (guard > 1_000_000) throw new Error('The relay never settled');
      if (random) {
        this.step(random);
        continue;
      }
      for (const connection of this.connections) {
        while (connection.toServer.length > 0) this.receive(connection, connection.toServer.shift());
      }
      for (const connection of this.connections) while (connection.deliverOne());
    }
  }

  /** Time passes; clear votes past their deadline time out. */
  advance(ms: number): void {
    this.now += ms;
    for (const session of this.sessions.values()) {
      const vote = session.vote;
      if (vote && this.now >= vote.deadline) {
        session.vote = undefined;
        this.toAll(session, { type: 'session.clear-result', session: session.id, status: 'timed-out' });
      }
    }
  }

  /** The server's side of a dropped connection. */
  disconnected(connection: RelayConnection): void {
    const user = connection.user;
    connection.user = undefined;
    if (!user || this.connectionOf(user)) return;
    const session = this.sessionOf(user);
    if (session) this.depart(session, user);
    for (const other of this.sessions.values()) other.invited.delete(user);
  }

  private receive(connection: RelayConnection, raw: unknown): void {
    const message = readClientMessage(raw);
    if (!message) return this.fail(connection, 'That message could not be read.');
    if (message.type === 'hello') {
      const user = [...this.known].find((u) => relayToken(u) === message.token);
      if (!user) return this.fail(connection, 'Your sign-in is no longer valid. Please sign in again.');
      connection.user = user;
      return this.to(connection, { type: 'signed-in', user });
    }
    const user = connection.user;
    if (!user) return this.fail(connection, 'Sign in to paint together.');
    const session = this.sessionOf(user);
    switch (message.type) {
      case 'session.start':
        return this.start(connection, user, message);
      case 'session.invite':
        return this.invite(connection, user, message.session, message.users);
      case 'session.accept':
        return this.accept(connection, user, message.session);
      case 'session.decline': {
        const invited = this.sessions.get(message.session);
        if (!invited || !invited.invited.delete(user)) return;
        return this.toUser(invited.host, { type: 'session.invite-result', user, status: 'declined' });
      }
      case 'session.leave':
        if (session) this.depart(session, user);
        return;
      case 'session.remove':
        return this.remove(connection, user, message.user);
      case 'session.clear-request':
        return this.requestClear(connection, user);
      case 'session.clear-answer':
        return this.answerClear(user, message.id, message.yes);
      case 'paint':
        if (!session) return this.fail(connection, 'You are not painting together.');
        return this.paint(session, user, message.event);
      default: {
        const unknown: never = message;
        return unknown;
      }
    }
  }

  private start(connection: RelayConnection, user: string, message: ClientMessage & { type: 'session.start' }): void {
    if (this.sessionOf(user)) return this.fail(connection, 'You are already painting together.');
    this.sessionCount += 1;
    const id = `s${this.sessionCount}`;
    const frame: Record<string, unknown> = { width: message.width, height: message.height, world: message.world };
    if (message.mood !== null) frame.mood = message.mood;
    this.sessions.set(id, {
      id,
      host: user,
      participants: [user],
      frame: { ...frame, ...this.capabilities },
      history: [],
      seq: 0,
      invited: new Set(),
      live: new Set(),
      votes: 0,
    });
    this.to(connection, { type: 'session.started', session: id, ...this.capabilities });
  }

  private invite(connection: RelayConnection, user: string, id: string, users: readonly string[]): void {
    const session = this.sessions.get(id);
    if (!session || session.host !== user) return this.fail(connection, 'Only the host can invite people.');
    for (const name of users) {
      const status = this.inviteStatus(session, name);
      if (status === 'sent') {
        session.invited.add(name);
        this.toUser(name, { type: 'session.invited', session: id, from: user, world: String(session.frame.world) });
      }
      this.to(connection, { type: 'session.invite-result', user: name, status });
    }
  }

  private inviteStatus(session: RelaySession, name: string): string {
    if (session.participants.includes(name)) return 'already-in';
    if (!this.known.has(name)) return 'not-found';
    if (!this.connectionOf(name)) return 'offline';
    if (this.sessionOf(name)) return 'busy';
    if (session.participants.length >= this.capacity) return 'full';
    return 'sent';
  }

  private accept(connection: RelayConnection, user: string, id: string): void {
    const session = this.sessions.get(id);
    if (!session || !session.invited.has(user)) return this.fail(connection, 'That invitation is no longer open.');
    if (this.sessionOf(user)) return this.fail(connection, 'You are already painting together.');
    session.invited.delete(user);
    if (session.participants.length >= this.capacity) return this.fail(connection, 'That world is full.');
    const others = [...session.participants];
    session.participants.push(user);
    this.to(connection, {
      type: 'session.joined',
      session: id,
      host: session.host,
      participants: [...session.participants],
      frame: { ...session.frame },
    });
    for (const message of session.history) this.to(connection, { ...message, replay: true });
    this.to(connection, { type: 'session.replay-end', session: id });
    for (const other of others) this.toUser(other, { type: 'session.participant-joined', session: id, user });
  }

  private remove(connection: RelayConnection, user: string, target: string): void {
    const session = this.sessionOf(user);
    if (!session || session.host !== user) return this.fail(connection, 'Only the host can remove people.');
    if (target === user || !session.participants.includes(target)) {
      return this.fail(connection, 'That person is not painting in this world.');
    }
    this.toUser(target, { type: 'session.removed', session: session.id });
    this.depart(session, target);
  }

  /** A participant leaves, is removed or drops: an unfinished stroke is cancelled for everyone, the host passes on. */
  private depart(session: RelaySession, user: string): void {
    session.participants.splice(session.participants.indexOf(user), 1);
    if (session.live.has(user)) this.paint(session, user, { kind: 'cancel' });
    const left: Outgoing = { type: 'session.participant-left', session: session.id, user };
    if (session.host === user && session.participants.length > 0) {
      session.host = session.participants[0]!;
      left.host = session.host;
    }
    this.toAll(session, left);
    if (session.participants.length === 0) {
      this.sessions.delete(session.id);
      return;
    }
    session.vote?.waiting.delete(user);
    this.settleVote(session);
  }

  private requestClear(connection: RelayConnection, user: string): void {
    const session = this.sessionOf(user);
    if (!session) return this.fail(connection, 'You are not painting together.');
    if (session.vote) return this.fail(connection, 'A clear vote is already open.');
    session.votes += 1;
    const others = session.participants.filter((p) => p !== user);
    session.vote = { id: session.votes, by: user, waiting: new Set(others), deadline: this.now + clearVoteMs };
    for (const other of others) {
      this.toUser(other, { type: 'session.clear-asked', session: session.id, id: session.votes, by: user });
    }
    this.settleVote(session);
  }

  private answerClear(user: string, id: number, yes: boolean): void {
    const session = this.sessionOf(user);
    const vote = session?.vote;
    if (!session || !vote || vote.id !== id || !vote.waiting.has(user)) return;
    if (!yes) {
      session.vote = undefined;
      this.toAll(session, { type: 'session.clear-result', session: session.id, status: 'refused', by: user });
      return;
    }
    vote.waiting.delete(user);
    this.settleVote(session);
  }

  /** Every participant agreed: the result, then the clear for its requester. */
  private settleVote(session: RelaySession): void {
    const vote = session.vote;
    if (!vote || vote.waiting.size > 0) return;
    session.vote = undefined;
    this.toAll(session, { type: 'session.clear-result', session: session.id, status: 'cleared', by: vote.by });
    this.paint(session, vote.by, { kind: 'clear' });
  }

  /** Stamps the sequence number and the sender's own name, keeps the event for replay and relays it to everyone. */
  private paint(session: RelaySession, author: string, event: PaintEvent): void {
    if (event.kind === 'begin') session.live.add(author);
    if (event.kind === 'end' || event.kind === 'cancel') session.live.delete(author);
    session.seq += 1;
    const message: Outgoing = { type: 'paint', session: session.id, author, event, seq: session.seq };
    session.history.push(message);
    this.toAll(session, message);
  }

  private fail(connection: RelayConnection, error: string): void {
    this.to(connection, { type: 'error', error });
  }

  private to(connection: RelayConnection, message: Outgoing): void {
    if (connection.state === 'open') connection.toClient.push(JSON.parse(JSON.stringify(message)));
  }

  private toUser(user: string, message: Outgoing): void {
    const connection = this.connectionOf(user);
    if (connection) this.to(connection, message);
  }

  private toAll(session: RelaySession, message: Outgoing): void {
    for (const user of session.participants) this.toUser(user, message);
  }

  private connectionOf(user: string): RelayConnection | undefined {
    return this.connections.findLast((c) => c.user === user && c.state === 'open');
  }

  private sessionOf(user: string): RelaySession | undefined {
    for (const session of this.sessions.values()) if (session.participants.includes(user)) return session;
    return undefined;
  }
}

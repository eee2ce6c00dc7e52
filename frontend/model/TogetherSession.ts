// The paint-together client. Every painting edit passes through it: alone it
// goes straight to the document; in a shared session it is sent as a paint
// event and applied when the server relays it back, so that every document
// applies the same edits in the server's order.
import { isColourFinish, type FinishId } from './finishIds';
import { gestureFits } from './finishGesture';
import { gestureEntries } from './gestureEntries';
import { Listeners } from './Listeners';
import { isUserName } from './localAuthor';
import { isBasicMood, type MoodId } from './moodIds';
import { OutgoingPaint } from './OutgoingPaint';
import { readServerMessage } from './readSessionMessage';
import { RelayedPaint } from './RelayedPaint';
import {
  acceptMessage,
  capabilitiesOf,
  clearAnswerMessage,
  clearRequestMessage,
  declineMessage,
  inviteMessage,
  joinedWorldRecord,
  leaveMessage,
  noCapabilities,
  removeMessage,
  sessionCaps,
  startMessage,
  type Capabilities,
  type ClientMessage,
  type PaintEvent,
  type ServerMessage,
} from './sessionMessage';
import type { SessionSender } from './SessionTransport';
import { sharingProblem } from './sharePainting';
import type { Stroke } from './Stroke';
import type { StrokeStart } from './StrokeStart';
import { strokeRefusal } from './strokeRefusal';
import { togetherErrorTexts, type TogetherErrorCode } from './togetherErrors';
import type { ClearAsk, ClearResult, Invitation, TogetherPhase } from './TogetherPhase';
import type { PaintTarget } from './Surface';
import type { WorldDocument } from './WorldDocument';

export type { ClearAsk, ClearResult, Invitation, TogetherPhase } from './TogetherPhase';

export class TogetherSession {
  user: string | undefined;
  phase: TogetherPhase = 'alone';
  session: string | undefined;
  host: string | undefined;
  participants: string[] = [];
  invitation: Invitation | undefined;
  readonly inviteResults = new Map<string, string>();
  clearAsk: ClearAsk | undefined;
  clearResult: ClearResult | undefined;
  /** the text to show, in English */
  error: string | undefined;
  /** why: a `TogetherErrorCode`, the server's code, or none when an older server sent only a text */
  errorCode: string | undefined;

  private readonly outgoing = new OutgoingPaint();
  private toInvite: string[] | undefined;
  /** the session whose `session.joined` is awaited after an accept */
  private awaitedJoin: string | undefined;
  private capabilities: Capabilities = noCapabilities;
  private readonly relayed: RelayedPaint;
  private readonly changeListeners = new Listeners();
  private readonly paintedListeners = new Listeners();

  constructor(
    readonly document: WorldDocument,
    private readonly link: SessionSender,
    private readonly clock: () => number = () => performance.now(),
  ) {
    this.relayed = new RelayedPaint(document, clock, () => this.paintedListeners.notify());
  }

  get inSession(): boolean {
    return this.phase === 'hosting' || this.phase === 'joining' || this.phase === 'joined';
  }

  /** Whether the canvas may start a stroke. */
  get ready(): boolean {
    return this.phase !== 'joining' && this.phase !== 'starting' && this.awaitedJoin === undefined;
  }

  /** Whether an undo would take back one of the user's own changes on every document. */
  get canUndo(): boolean {
    if (!this.inSession) return this.document.canUndo;
    return this.document.active !== undefined || this.sureUndoDepth() > 0;
  }

  get canRedo(): boolean {
    if (!this.inSession) return this.document.canRedo;
    return this.document.active === undefined && (this.document.canRedoBy(this.painter) || this.relayed.undosInFlight > 0);
  }

  onChange(listener: () => void): () => void {
    return this.changeListeners.add(listener);
  }

  onPainted(listener: () => void): () => void {
    return this.paintedListeners.add(listener);
  }

  // ---- painting

  begin(start: StrokeStart): Stroke | undefined {
    // a stroke begun before the session is ready could never be sent whole
    if (!this.ready) return undefined;
    if (this.inSession) {
      const refusal = strokeRefusal(this.capabilities, start.material, start.size ?? 1, start.opacity ?? 1);
      if (refusal) return this.refuse(refusal, undefined);
      this.end();
    }
    const stroke = this.document.begin(start);
    if (this.inSession) this.outgoing.begin(stroke);
    return stroke;
  }

  append(x: number, y: number, pressure: number, now: number): void {
    this.document.append(x, y, pressure, now);
  }

  end(): void {
    const active = this.document.active;
    if (!this.inSession || !active) return this.document.end();
    this.outgoing.points(active);
    this.queue({ kind: 'end' });
    this.document.hold();
  }

  undo(): void {
    if (!this.inSession) {
      this.document.undo();
      return;
    }
    if (this.document.active) {
      this.queue({ kind: 'cancel' });
      this.document.cancel();
      this.changed();
      return;
    }
    if (this.sureUndoDepth() <= 0) return;
    this.relayed.undosInFlight += 1;
    this.queue({ kind: 'undo' });
  }

  redo(): void {
    if (!this.inSession) {
      this.document.redo();
      return;
    }
    if (this.canRedo) this.queue({ kind: 'redo' });
  }

  erase(strokeTargets: readonly PaintTarget[], sceneTargets: readonly PaintTarget[]): boolean {
    if (!this.inSession) return this.document.erase(strokeTargets, sceneTargets);
    return this.paintFinish('erase', strokeTargets, sceneTargets);
  }

  paintFinish(finish: FinishId, strokeTargets: readonly PaintTarget[], sceneTargets: readonly PaintTarget[]): boolean {
    if (!this.inSession) return this.document.paintFinish(finish, strokeTargets, sceneTargets);
    if (!this.capabilities.finishVersion) {
      return this.refuse(isColourFinish(finish) ? 'needs-colours' : 'needs-textures', false);
    }
    this.end();
    const { strokes, scenery } = gestureEntries(this.document, finish, strokeTargets, sceneTargets);
    if (strokes.length === 0 && scenery.length === 0) return false;
    // receivers drop a gesture past their limits, so it is refused here rather than lost everywhere
    if (!gestureFits([...strokes, ...scenery])) return this.refuse('too-much-paint', false);
    this.outgoing.gesture(finish, strokes, scenery, false);
    return true;
  }

  setMood(mood: MoodId): boolean {
    if (!this.inSession) return this.document.setMood(mood);
    if (!this.capabilities.finishVersion && !isBasicMood(mood)) return this.refuse('needs-effects', false);
    this.end();
    if ((mood === 'natural' ? undefined : mood) === this.document.mood) return false;
    this.queue({ kind: 'mood', mood });
    return true;
  }

  requestClear(): void {
    if (!this.inSession) {
      this.document.clear();
      return;
    }
    this.clearResult = undefined;
    this.fail(undefined);
    this.sendOrFail(clearRequestMessage());
    this.changed();
  }

  /** Every frame: queues the active stroke's new points and sends what the allowance lets through. */
  tick(now: number): void {
    const active = this.document.active;
    if (this.inSession && this.ready && active) this.outgoing.points(active);
    // nothing goes out before the server has named the session
    this.outgoing.drain(now, this.link, this.session !== undefined);
  }

  // ---- session control

  signedIn(user: string): void {
    if (!isUserName(user)) return;
    this.user = user;
    this.document.painter = user;
    this.changed();
  }

  signedOut(): void {
    this.leaveLocally();
    this.user = undefined;
    this.changed();
  }

  connectionLost(): void {
    if (!this.inSession && this.phase !== 'starting' && this.awaitedJoin === undefined) return;
    this.leaveLocally();
    this.fail('connection-lost');
    this.changed();
  }

  start(): boolean {
    if (!this.user || this.phase !== 'alone' || this.awaitedJoin !== undefined) return false;
    // `session.start` carries only the world id, so a world's own scene would not reach anyone
    if (this.document.scene !== undefined) return this.refuse('own-scenery', false);
    const doc = this.document;
    if (!this.sendOrFail(startMessage(doc.world, doc.mood ?? null, doc.width, doc.height))) return false;
    this.phase = 'starting';
    this.changed();
    return true;
  }

  invite(users: readonly string[]): void {
    this.inviteResults.clear();
    // an error from before would read as this invitation's outcome
    this.fail(undefined);
    if (users.length > sessionCaps.usersPerInvite) {
      this.refuse('too-many-invitees', false);
      return;
    }
    if (this.inSession && this.session !== undefined && this.host === this.user) {
      this.sendOrFail(inviteMessage(this.session, users));
    } else if (this.phase === 'alone' && !this.user) {
      // without a user no session can start: say so rather than doing nothing
      this.fail('not-signed-in');
    } else if (this.phase === 'alone' || this.phase === 'starting') {
      this.toInvite = [...users];
      if (this.phase === 'alone' && !this.start()) this.toInvite = undefined;
    }
    this.changed();
  }

  accept(): boolean {
    const invitation = this.invitation;
    if (!invitation || this.session !== undefined || this.phase !== 'alone' || this.awaitedJoin !== undefined) return false;
    if (!this.sendOrFail(acceptMessage(invitation.session))) return false;
    this.invitation = undefined;
    this.relayed.reset();
    this.capabilities = noCapabilities;
    this.awaitedJoin = invitation.session;
    this.changed();
    return true;
  }

  decline(): void {
    const invitation = this.invitation;
    if (!invitation) return;
    this.invitation = undefined;
    this.link.send(declineMessage(invitation.session));
    this.changed();
  }

  leave(): void {
    if (!this.inSession) return;
    this.link.send(leaveMessage());
    this.leaveLocally();
    this.changed();
  }

  remove(user: string): void {
    if (this.inSession && this.host === this.user) this.link.send(removeMessage(user));
  }

  answerClear(yes: boolean): void {
    const ask = this.clearAsk;
    if (!ask) return;
    this.clearAsk = undefined;
    this.link.send(clearAnswerMessage(ask.id, yes));
    this.changed();
  }

  /** Every message from the server. */
  handle(value: unknown): void {
    const message = readServerMessage(value);
    if (message) this.handleMessage(message);
  }

  private handleMessage(message: ServerMessage): void {
    const current = 'session' in message && this.session !== undefined && message.session === this.session;
    switch (message.type) {
      case 'signed-in':
        return this.signedIn(message.user);
      case 'error':
        this.error = message.error;
        this.errorCode = message.code;
        if (this.phase === 'starting') {
          this.phase = 'alone';
          this.toInvite = undefined;
        }
        this.awaitedJoin = undefined;
        return this.changed();
      case 'session.started':
        return this.started(message.session, message);
      case 'session.invited':
        if (this.inSession) return;
        this.invitation = { session: message.session, from: message.from, world: message.world };
        return this.changed();
      case 'session.invite-result':
        this.inviteResults.set(message.user, message.status);
        return this.changed();
      case 'session.joined':
        return this.joined(message);
      case 'session.replay-end':
        if (current && this.phase === 'joining') {
          this.phase = 'joined';
          this.changed();
        }
        return;
      case 'session.participant-joined':
        if (!current || this.participants.includes(message.user)) return;
        this.participants.push(message.user);
        return this.changed();
      case 'session.participant-left':
        if (!current) return;
        this.participants = this.participants.filter((p) => p !== message.user);
        if (message.host !== undefined) this.host = message.host;
        if (message.user !== this.user) {
          this.document.cancelFor(message.user);
          this.relayed.assembly.drop(message.user);
        }
        return this.changed();
      case 'session.removed':
        if (!current) return;
        this.leaveLocally();
        this.fail('removed');
        return this.changed();
      case 'session.clear-asked':
        if (!current) return;
        this.clearAsk = { id: message.id, by: message.by };
        return this.changed();
      case 'session.clear-result':
        if (!current) return;
        this.clearAsk = undefined;
        this.clearResult = { status: message.status, ...(message.by !== undefined ? { by: message.by } : {}) };
        return this.changed();
      case 'paint':
        if (current) this.relayed.painted(message.author, message.event, message.author === this.user && !message.replay);
        return;
      case 'gift-waiting':
      case 'gift-delivered':
        return;
      default: {
        const unknown: never = message;
        return unknown;
      }
    }
  }

  private started(session: string, capabilities: Capabilities): void {
    if (this.phase !== 'starting' || !this.user) return;
    this.session = session;
    this.host = this.user;
    this.participants = [this.user];
    this.phase = 'hosting';
    this.capabilities = capabilitiesOf(capabilities);
    const problem = sharingProblem(this.document, this.capabilities);
    if (problem) {
      this.link.send(leaveMessage());
      this.leaveLocally();
      this.fail(problem);
      return this.changed();
    }
    this.document.lockSize();
    this.document.forgetHistory();
    // peers receive the painting as the host's strokes; strokes kept from other painters must carry the same names here
    this.document.nameStrokesFor(this.user);
    this.outgoing.sharePainting(this.document, this.relayed.seededFinishes);
    const names = this.toInvite;
    this.toInvite = undefined;
    if (names && names.length > 0) this.sendOrFail(inviteMessage(session, names));
    this.changed();
  }

  private joined(message: ServerMessage & { type: 'session.joined' }): void {
    // only the session this client asked to join; anything else would drop what was painted meanwhile
    if (this.awaitedJoin === undefined || message.session !== this.awaitedJoin) return;
    this.awaitedJoin = undefined;
    if (!this.document.join(joinedWorldRecord(message.frame), this.clock(), message.host)) {
      this.link.send(leaveMessage());
      this.fail('join-failed');
      return this.changed();
    }
    this.document.forgetHistory();
    this.session = message.session;
    this.host = message.host;
    this.participants = [...message.participants];
    this.invitation = undefined;
    this.phase = 'joining';
    this.capabilities = capabilitiesOf(message.frame);
    this.outgoing.forgetQueuedPoints();
    this.clearResult = undefined;
    this.changed();
  }

  /** Leaving without telling the server: held strokes kept, peers' live strokes and all session state dropped. */
  private leaveLocally(): void {
    this.document.releaseAll();
    for (const author of [...this.document.streams.keys()]) this.document.cancelFor(author);
    this.phase = 'alone';
    this.session = undefined;
    this.host = undefined;
    this.participants = [];
    this.invitation = undefined;
    this.toInvite = undefined;
    this.awaitedJoin = undefined;
    this.clearAsk = undefined;
    this.clearResult = undefined;
    this.outgoing.clear();
    this.relayed.reset();
    this.capabilities = noCapabilities;
    this.document.unlockSize();
  }

  // ---- sending

  private get painter(): string {
    return this.user ?? this.document.painter;
  }

  /**
   * How many of the user's changes are surely in the user's undo list on every
   * document once what is in flight has come back: the applied ones and the
   * held strokes, less the undos on their way. The host's own document lacks
   * the painting it shared at the start, which peers hold as the host's
   * changes, so an undo beyond this would take those back on peers only.
   */
  private sureUndoDepth(): number {
    return this.document.undoDepth(this.painter) - this.relayed.undosInFlight;
  }

  private queue(event: PaintEvent): void {
    this.outgoing.event(event);
  }

  /** Sends a control message; a failed send is reported to the user. */
  private sendOrFail(message: ClientMessage): boolean {
    if (this.link.send(message)) return true;
    this.fail('server-unreachable');
    this.changed();
    return false;
  }

  private refuse<T>(code: TogetherErrorCode, answer: T): T {
    this.fail(code);
    this.changed();
    return answer;
  }

  /** Sets the error to the reason's English text, or clears it. */
  private fail(code: TogetherErrorCode | undefined): void {
    this.errorCode = code;
    this.error = code === undefined ? undefined : togetherErrorTexts[code];
  }

  private changed(): void {
    this.changeListeners.notify();
  }
}

// The paint events a session client sends: its strokes point by point, its
// finish gestures in pieces and, when a session starts, the painting it shares.
import type { FinishId } from './finishIds';
import { finishPieces } from './finishGesture';
import { PaintOutbox } from './PaintOutbox';
import { sessionCaps, type PaintEvent, type ScenePaint, type StrokePaint } from './sessionMessage';
import type { SessionSender } from './SessionTransport';
import { legacyFinishEvents, strokeEvents, strokeStart, surfaceGestures } from './sharePainting';
import type { Stroke } from './Stroke';
import type { WorldDocument } from './WorldDocument';

export class OutgoingPaint {
  private readonly outbox = new PaintOutbox();
  /** how many points of the active stroke are in queued events */
  private queued = 0;

  event(event: PaintEvent): void {
    this.outbox.push(event);
  }

  /** The stroke's `begin` with its first points. */
  begin(stroke: Stroke): void {
    const start = strokeStart(stroke);
    this.queued = start.points.length;
    this.event({ kind: 'begin', serial: stroke.serial, stroke: start });
  }

  /** The active stroke's points not yet queued, 800 to an event. */
  points(stroke: Stroke): void {
    const step = sessionCaps.strokePointsPerEvent;
    while (this.queued < stroke.points.length) {
      const points = stroke.points.slice(this.queued, this.queued + step);
      this.event({ kind: 'points', points });
      this.queued += points.length;
    }
  }

  /** A finish gesture under a new id, cut into pieces; answers the id. */
  gesture(finish: FinishId, strokes: readonly StrokePaint[], scenery: readonly ScenePaint[], whole: boolean): string {
    const gesture = globalThis.crypto.randomUUID();
    for (const piece of finishPieces(gesture, finish, strokes, scenery, whole)) this.event(piece);
    return gesture;
  }

  /** The host's painting as it stands when the session starts; the ids of its finish gestures go to `seeded`. */
  sharePainting(doc: WorldDocument, seeded: Set<string>): void {
    for (const stroke of doc.strokes) for (const event of strokeEvents(stroke)) this.event(event);
    for (const event of legacyFinishEvents(doc)) this.event(event);
    for (const gesture of surfaceGestures(doc)) seeded.add(this.gesture(gesture.finish, gesture.strokes, gesture.scenery, gesture.whole));
    if (doc.active) this.begin(doc.active);
  }

  /** Sends what the allowance lets through; nothing before the server has `named` the session. */
  drain(now: number, link: SessionSender, named: boolean): void {
    this.outbox.drain(now, link, named);
  }

  /** A joined session's strokes count from their own `begin`. */
  forgetQueuedPoints(): void {
    this.queued = 0;
  }

  /** Leaving: nothing more goes out. */
  clear(): void {
    this.outbox.clear();
    this.queued = 0;
  }
}

// Applies paint events as the server relays them back: peers' events for
// their authors, and the user's own events by the echo rule.
import { isHexColour } from './colourSwatches';
import { colourFinish } from './finishIds';
import { FinishAssembly, type AssembledGesture } from './finishGesture';
import { isMoodId } from './moodIds';
import { isPaintStyle } from './paintStyles';
import type { PaintEvent } from './sessionMessage';
import type { PaintTarget } from './Surface';
import type { EditOptions, WorldDocument } from './WorldDocument';

/** A relayed event never ends, cancels or counts the local stroke in progress or the held ones. */
const relayed: EditOptions = { relayed: true };

export class RelayedPaint {
  readonly assembly = new FinishAssembly();
  /** gesture ids of the painting shared at the start, whose echoes change nothing */
  readonly seededFinishes = new Set<string>();
  /** the user's `undo` events sent and not yet relayed back */
  undosInFlight = 0;
  /** serial of the user's stroke whose `begin` came back last */
  private echoSerial: number | undefined;

  constructor(
    private readonly document: WorldDocument,
    private readonly clock: () => number,
    private readonly notifyPainted: () => void,
  ) {}

  /** Forgets everything of a session. */
  reset(): void {
    this.assembly.clear();
    this.seededFinishes.clear();
    this.echoSerial = undefined;
    this.undosInFlight = 0;
  }

  /** One relayed event; `own` when it is the user's own event relayed live, not replayed. */
  painted(author: string, event: PaintEvent, own: boolean): void {
    if (own && this.isEcho(author, event)) return;
    this.apply(author, event);
    if (event.kind !== 'points') this.notifyPainted();
  }

  /** The echo of the user's own event; true when it needs nothing further. */
  private isEcho(user: string, event: PaintEvent): boolean {
    switch (event.kind) {
      case 'begin':
        this.echoSerial = event.serial;
        return true;
      case 'end': {
        const serial = this.echoSerial;
        this.echoSerial = undefined;
        if (serial !== undefined && this.document.release(user, serial)) this.notifyPainted();
        return true;
      }
      case 'points':
      case 'cancel':
        return true;
      case 'finish-paint':
        if (!this.seededFinishes.has(event.gesture)) return false;
        if (!event.more) this.seededFinishes.delete(event.gesture);
        return true;
      case 'undo':
        this.undosInFlight = Math.max(0, this.undosInFlight - 1);
        return false;
      case 'redo':
      case 'clear':
      case 'finish':
      case 'mood':
        return false;
      default: {
        const unknown: never = event;
        return unknown;
      }
    }
  }

  private apply(author: string, event: PaintEvent): void {
    const doc = this.document;
    switch (event.kind) {
      case 'begin': {
        const { colour, paintStyle, ...stroke } = event.stroke;
        const record =
          stroke.material === 'colour' && isHexColour(colour)
            ? { ...stroke, surface: { colour: { base: colourFinish(colour, isPaintStyle(paintStyle) ? paintStyle : 'matte') } } }
            : stroke;
        doc.beginFor(author, record, this.clock(), event.serial);
        return;
      }
      case 'points':
        doc.addPointsFor(author, event.points);
        return;
      case 'end':
        return doc.endFor(author);
      case 'cancel':
        return doc.cancelFor(author);
      case 'undo':
        doc.undo(author, relayed);
        return;
      case 'redo':
        doc.redo(author, relayed);
        return;
      case 'clear':
        this.assembly.clear();
        doc.clear(author, relayed);
        return;
      case 'mood':
        if (isMoodId(event.mood)) doc.setMood(event.mood, author, relayed);
        return;
      case 'finish': {
        const ids = event.strokes.flatMap((ref) => doc.strokeBy(ref.author, ref.serial)?.id ?? []);
        doc.finish(event.finish, ids, event.scenery, author, relayed);
        return;
      }
      case 'finish-paint': {
        const gesture = this.assembly.add(author, event);
        if (gesture) this.applyGesture(author, gesture);
        return;
      }
      default: {
        const unknown: never = event;
        return unknown;
      }
    }
  }

  private applyGesture(author: string, gesture: AssembledGesture): void {
    const doc = this.document;
    const strokes: PaintTarget[] = gesture.strokes.flatMap((entry) => {
      const stroke = doc.strokeBy(entry.author, entry.serial);
      return stroke ? [{ id: stroke.id, points: entry.points }] : [];
    });
    if (gesture.whole) {
      doc.finish(
        gesture.finish,
        strokes.map((t) => t.id as number),
        gesture.scenery.map((t) => t.id),
        author,
        relayed,
      );
    } else {
      doc.paintFinish(gesture.finish, strokes, gesture.scenery, author, relayed);
    }
  }
}

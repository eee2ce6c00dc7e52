// A painted-finish or eraser gesture on the wire: cut into `finish-paint`
// pieces by the sender, joined again per author by every receiver.
import type { FinishId } from './finishIds';
import { sessionCaps, type FinishPiece, type ScenePaint, type StrokePaint } from './sessionMessage';
import type { PaintPoint } from './Surface';

/** A gesture as it is applied once all of its pieces arrived. */
export interface AssembledGesture {
  readonly finish: FinishId;
  readonly whole: boolean;
  readonly strokes: readonly StrokePaint[];
  readonly scenery: readonly ScenePaint[];
}

/** The gesture of one author that is still arriving. */
interface FinishGesture {
  readonly gesture: string;
  readonly finish: FinishId;
  readonly whole: boolean;
  /** keyed by author and serial joined by a colon */
  readonly strokes: Map<string, { author: string; serial: number; points: PaintPoint[] }>;
  readonly scenery: Map<string, { id: string; points: PaintPoint[] }>;
  count: number;
}

/** How many targets of each kind one gesture of this finish may reach. */
export function gestureTargetCaps(finish: FinishId): { strokes: number; scenery: number } {
  return finish === 'erase'
    ? { strokes: sessionCaps.eraseTargetsPerGesture, scenery: sessionCaps.eraseTargetsPerGesture }
    : { strokes: sessionCaps.strokesPerPiece, scenery: sessionCaps.sceneryPerPiece };
}

/** Whether receivers accept a gesture of these targets: points per target and in all. */
export function gestureFits(targets: readonly { readonly points: readonly PaintPoint[] }[]): boolean {
  let count = 0;
  for (const target of targets) {
    if (target.points.length > sessionCaps.pointsPerTarget) return false;
    count += target.points.length;
  }
  return count <= sessionCaps.pointsPerGesture;
}

/**
 * Cuts a gesture into pieces: at most 300 points, 200 stroke entries and 50
 * scene entries each; a target that does not fit goes on in the next piece.
 * A whole gesture is one piece whose targets carry no points.
 */
export function finishPieces(gesture: string, finish: FinishId, strokes: readonly StrokePaint[], scenery: readonly ScenePaint[], whole = false): FinishPiece[] {
  if (whole) {
    return [
      {
        kind: 'finish-paint',
        gesture,
        finish,
        whole: true,
        strokes: strokes.map(({ author, serial }) => ({ author, serial, points: [] })),
        scenery: scenery.map(({ id }) => ({ id, points: [] })),
      },
    ];
  }
  const pieces: FinishPiece[] = [];
  let pieceStrokes: StrokePaint[] = [];
  let pieceScenery: ScenePaint[] = [];
  let count = 0;
  const close = (more: boolean): void => {
    pieces.push({
      kind: 'finish-paint',
      gesture,
      finish,
      ...(more ? { more: true } : {}),
      strokes: pieceStrokes,
      scenery: pieceScenery,
    });
    pieceStrokes = [];
    pieceScenery = [];
    count = 0;
  };
  const slices = <T extends { readonly points: readonly PaintPoint[] }>(entry: T, full: () => boolean, add: (part: T) => void): void => {
    let offset = 0;
    do {
      if (count >= sessionCaps.paintPointsPerPiece || full()) close(true);
      const part = entry.points.slice(offset, offset + sessionCaps.paintPointsPerPiece - count);
      add({ ...entry, points: part });
      count += part.length;
      offset += part.length;
    } while (offset < entry.points.length);
  };
  for (const entry of strokes) {
    slices(
      entry,
      () => pieceStrokes.length >= sessionCaps.strokesPerPiece,
      (part) => pieceStrokes.push(part),
    );
  }
  for (const entry of scenery) {
    slices(
      entry,
      () => pieceScenery.length >= sessionCaps.sceneryPerPiece,
      (part) => pieceScenery.push(part),
    );
  }
  if (pieceStrokes.length > 0 || pieceScenery.length > 0) close(false);
  return pieces;
}

/** Joins the pieces of each author's gesture; any piece past a limit drops the whole gesture. */
export class FinishAssembly {
  private readonly pending = new Map<string, FinishGesture>();

  /** Adds one piece; answers the gesture once its last piece arrived. */
  add(author: string, piece: FinishPiece): AssembledGesture | undefined {
    const whole = piece.whole === true;
    let gesture = this.pending.get(author);
    if (gesture && gesture.gesture !== piece.gesture) gesture = undefined;
    if (gesture && (gesture.finish !== piece.finish || gesture.whole !== whole)) {
      this.pending.delete(author);
      return undefined;
    }
    gesture ??= {
      gesture: piece.gesture,
      finish: piece.finish,
      whole,
      strokes: new Map(),
      scenery: new Map(),
      count: 0,
    };
    this.pending.set(author, gesture);
    if (!this.join(gesture, piece)) {
      this.pending.delete(author);
      return undefined;
    }
    if (piece.more) return undefined;
    this.pending.delete(author);
    return {
      finish: gesture.finish,
      whole: gesture.whole,
      strokes: [...gesture.strokes.values()],
      scenery: [...gesture.scenery.values()],
    };
  }

  /** Forgets the gesture of one author. */
  drop(author: string): void {
    this.pending.delete(author);
  }

  /** Forgets every gesture. */
  clear(): void {
    this.pending.clear();
  }

  private join(gesture: FinishGesture, piece: FinishPiece): boolean {
    const add = (target: { points: PaintPoint[] }, points: readonly PaintPoint[]): boolean => {
      if (target.points.length + points.length > sessionCaps.pointsPerTarget) return false;
      gesture.count += points.length;
      if (gesture.count > sessionCaps.pointsPerGesture) return false;
      target.points.push(...points);
      return true;
    };
    for (const entry of piece.strokes) {
      const key = `${entry.author}:${entry.serial}`;
      let target = gesture.strokes.get(key);
      if (!target) gesture.strokes.set(key, (target = { author: entry.author, serial: entry.serial, points: [] }));
      if (!add(target, entry.points)) return false;
    }
    for (const entry of piece.scenery) {
      let target = gesture.scenery.get(entry.id);
      if (!target) gesture.scenery.set(entry.id, (target = { id: entry.id, points: [] }));
      if (!add(target, entry.points)) return false;
    }
    const caps = gestureTargetCaps(gesture.finish);
    return gesture.strokes.size <= caps.strokes && gesture.scenery.size <= caps.scenery;
  }
}

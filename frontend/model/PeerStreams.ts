import { readStrokePoints } from './readStroke';
import type { Stroke, StrokePoint } from './Stroke';
import { maxStrokePoints } from './strokeLimits';

/** Peers' strokes still being drawn, one per author, growing as their points arrive. */
export class PeerStreams {
  private readonly byAuthor = new Map<string, Stroke>();

  /** Every live stroke by author. */
  get live(): ReadonlyMap<string, Stroke> {
    return this.byAuthor;
  }

  /** Starts the author's stream with a stroke already read and named. */
  start(author: string, stroke: Stroke): void {
    this.byAuthor.set(author, stroke);
  }

  /**
   * Adds points from outside to the author's stream: they must continue from
   * its last point and keep it within the point limit, else nothing is added.
   */
  grow(author: string, points: unknown): boolean {
    const stroke = this.byAuthor.get(author);
    if (!stroke) return false;
    const list = stroke.points as StrokePoint[];
    const more = readStrokePoints(points, list[list.length - 1]!);
    if (!more || list.length + more.length > maxStrokePoints) return false;
    for (const p of more) list.push(p);
    return true;
  }

  /** Takes the author's stream out (to commit it), or none. */
  take(author: string): Stroke | undefined {
    const stroke = this.byAuthor.get(author);
    this.byAuthor.delete(author);
    return stroke;
  }

  clear(): void {
    this.byAuthor.clear();
  }
}

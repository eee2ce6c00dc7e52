import { clamp } from './clamp';
import type { Stroke, StrokePoint } from './Stroke';
import { maxCoordinatePx, maxStrokePoints } from './strokeLimits';

/** No point is added for a pointer move shorter than this, px. */
const minMovePx = 2;
/** Painted points lie at most this far apart, px. */
const pointSpacingPx = 5;

/** A coordinate kept within the world's reach, px; anything not finite becomes 0. */
export function inBounds(v: number): number {
  return clamp(Number.isFinite(v) ? v : 0, -maxCoordinatePx, maxCoordinatePx);
}

/**
 * The local painter's strokes not yet committed: the one in progress, whose point
 * list grows in place, and the finished ones held until the server relays them.
 */
export class LocalStrokes {
  active: Stroke | undefined;
  /** the local painter's finished strokes waiting for the server's echo, in the order they were held */
  waiting: Stroke[] = [];
  /** The active stroke refused a move for the point limit. */
  private full = false;

  start(stroke: Stroke): void {
    this.active = stroke;
    this.full = false;
  }

  /** Whether the active stroke has refused a move for the point limit: it should be ended as if released. */
  get activeFull(): boolean {
    return this.active !== undefined && this.full;
  }

  /**
   * Extends the active stroke towards (x, y); short moves are ignored, and a
   * move past the point limit is refused and marks the stroke `activeFull`.
   */
  grow(x: number, y: number, pressure: number, now: number): void {
    const stroke = this.active;
    if (!stroke || !Number.isFinite(x) || !Number.isFinite(y)) return;
    const points = stroke.points as StrokePoint[];
    const a = points[points.length - 1]!;
    const tx = inBounds(x);
    const ty = inBounds(y);
    const dx = tx - a.x;
    const dy = ty - a.y;
    const o = Math.sqrt(dx * dx + dy * dy);
    if (o < minMovePx) return;
    const n = Math.ceil(o / pointSpacingPx);
    if (points.length + n > maxStrokePoints) {
      this.full = true;
      return;
    }
    const time = Math.max(a.time + 1, Number.isFinite(now) ? now - stroke.startedAt : 0);
    const raw = clamp(o / Math.max(8, time - a.time) / 1.25);
    const speed = 0.25 * a.speed + 0.75 * raw;
    const p = clamp(pressure || 0);
    for (let k = 1; k <= n; k++) {
      const u = k / n;
      points.push({
        x: a.x + (tx - a.x) * u,
        y: a.y + (ty - a.y) * u,
        time: a.time + (time - a.time) * u,
        pressure: a.pressure + (p - a.pressure) * u,
        speed,
        distance: a.distance + o * u,
      });
    }
  }

  /** The active stroke, no longer active. */
  take(): Stroke | undefined {
    const stroke = this.active;
    this.active = undefined;
    return stroke;
  }

  /** Keeps the active stroke until the server relays it. */
  hold(): Stroke | undefined {
    const stroke = this.take();
    if (stroke) this.waiting.push(stroke);
    return stroke;
  }

  /** The author's held stroke of that serial, no longer held. */
  release(author: string, serial: number): Stroke | undefined {
    const index = this.waiting.findIndex((s) => s.author === author && s.serial === serial);
    return index < 0 ? undefined : this.waiting.splice(index, 1)[0];
  }

  /** Every held stroke in the order they were held, none held any more. */
  releaseAll(): Stroke[] {
    return this.waiting.splice(0);
  }

  heldBy(author: string): number {
    return this.waiting.filter((s) => s.author === author).length;
  }

  /** Drops the active and the held strokes. */
  drop(): void {
    this.active = undefined;
    this.waiting = [];
  }
}

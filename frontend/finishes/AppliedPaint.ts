import type { FinishId } from '../model/finishIds';
import type { PaintPoint, PaintRecord } from '../model/Surface';
import { stampAlong, type StampBudget } from './stampPath';

interface Applied {
  readonly finish: FinishId;
  readonly points: readonly PaintPoint[];
  /** dabs stamped so far */
  count: number;
  last: PaintPoint | undefined;
}

const samePoint = (a: PaintPoint | undefined, b: PaintPoint | undefined) =>
  a === b || (a !== undefined && b !== undefined && a.x === b.x && a.y === b.y && a.rx === b.rx && a.ry === b.ry);

/**
 * How far a layer's paint records have been stamped, so that a sync only
 * stamps the dabs added since, and stamping cut short by the frame's budget
 * goes on where it stopped.
 */
export class AppliedPaint {
  private entries: Applied[] = [];

  clear(): void {
    this.entries = [];
  }

  /**
   * Whether `paint` only adds to what was stamped: the same records in the same order, none shorter
   * or changed where stamping stopped, and only the last stamped one grown.
   */
  extendedBy(paint: readonly PaintRecord[]): boolean {
    const entries = this.entries;
    if (paint.length < entries.length) return false;
    return entries.every((a, i) => {
      const r = paint[i]!;
      if (r.finish !== a.finish || r.points !== a.points || r.points.length < a.count) return false;
      if (a.count > 0 && !samePoint(r.points[a.count - 1], a.last)) return false;
      return i === entries.length - 1 || r.points.length === a.count;
    });
  }

  /**
   * Stamps the new dabs of every record in order onto a width by height canvas. `prepare` readies a
   * record and answers what one of its stamps costs. Answers whether everything is stamped.
   */
  stampNew(
    paint: readonly PaintRecord[],
    width: number,
    height: number,
    budget: StampBudget,
    prepare: (record: PaintRecord) => number,
    stamp: (record: PaintRecord, x: number, y: number, rx: number, ry: number) => void,
  ): boolean {
    const entries = this.entries;
    for (let i = Math.max(0, entries.length - 1); i < paint.length; i += 1) {
      const record = paint[i]!;
      let entry = entries[i];
      if (!entry) {
        entry = { finish: record.finish, points: record.points, count: 0, last: undefined };
        entries.push(entry);
      }
      if (entry.count >= record.points.length) continue;
      const cost = prepare(record);
      const { next } = stampAlong(record.points, width, height, entry.count, (x, y, rx, ry) => stamp(record, x, y, rx, ry), budget, cost);
      entry.count = next;
      entry.last = record.points[next - 1];
      if (next < record.points.length) return false;
    }
    return true;
  }
}

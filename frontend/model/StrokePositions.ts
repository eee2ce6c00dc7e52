import type { Stroke } from './Stroke';

/**
 * Positions of strokes by id in one list that only grows or has entries
 * replaced in place; another list starts a new index. The first stroke of
 * an id wins, as with `findIndex`.
 */
export class StrokePositions {
  private list: readonly Stroke[] | undefined;
  private readonly at = new Map<number, number>();
  private indexed = 0;

  /** The position of the stroke with `id` in `list`, or -1. */
  of(list: readonly Stroke[], id: number): number {
    if (list !== this.list) {
      this.list = list;
      this.at.clear();
      this.indexed = 0;
    }
    for (; this.indexed < list.length; this.indexed += 1) {
      const key = list[this.indexed]!.id;
      if (!this.at.has(key)) this.at.set(key, this.indexed);
    }
    return this.at.get(id) ?? -1;
  }
}

import type { Stroke } from './Stroke';

/**
 * Positions of strokes by id in one list that grows, shrinks at its end
 * (`truncate`) or has entries replaced in place by strokes of the same id;
 * another list starts a new index. The first stroke of an id wins, as with
 * `findIndex`.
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

  /** Cuts `list` to `length`, forgetting the positions past it. */
  truncate(list: Stroke[], length: number): void {
    if (list === this.list) {
      for (let i = length; i < Math.min(this.indexed, list.length); i += 1) {
        const key = list[i]!.id;
        if (this.at.get(key) === i) this.at.delete(key);
      }
      this.indexed = Math.min(this.indexed, length);
    }
    list.length = Math.min(list.length, length);
  }
}

import type { Stroke } from '../../model/Stroke';

/** Per-stroke values kept by stroke id and rebuilt when its point count changes. */
export class StrokeCache<T> {
  private readonly entries = new Map<number, { points: number; value: T }>();

  /** `drop` frees a value when its entry is rebuilt or dropped. */
  constructor(
    private readonly build: (stroke: Stroke) => T,
    private readonly drop?: (value: T) => void,
  ) {}

  get(stroke: Stroke): T {
    const kept = this.entries.get(stroke.id);
    if (kept && kept.points === stroke.points.length) return kept.value;
    if (kept) this.drop?.(kept.value);
    const value = this.build(stroke);
    this.entries.set(stroke.id, { points: stroke.points.length, value });
    return value;
  }

  /** Drops the entries of strokes no longer listed. */
  prune(strokes: readonly Stroke[]): void {
    if (this.entries.size === 0) return;
    const listed = new Set(strokes.map((s) => s.id));
    for (const [id, entry] of this.entries) {
      if (listed.has(id)) continue;
      this.entries.delete(id);
      this.drop?.(entry.value);
    }
  }

  /** Drops every entry. */
  clear(): void {
    for (const entry of this.entries.values()) this.drop?.(entry.value);
    this.entries.clear();
  }

  get size(): number {
    return this.entries.size;
  }
}

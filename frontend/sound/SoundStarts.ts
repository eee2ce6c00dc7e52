import type { Stroke, StrokePoint } from '../model/Stroke';

/** Where each sound stroke's music lane counts from: written by the lanes, read by the stroke views. */
export class SoundStarts {
  // Keyed by the points list, so every copy sharing a stroke's points shares its start.
  private readonly starts = new WeakMap<readonly StrokePoint[], number>();

  /** Where the stroke's music lane counts from, ms on the page's monotonic clock. */
  soundStart(stroke: Stroke): number {
    return this.starts.get(stroke.points) ?? stroke.startedAt;
  }

  setSoundStart(stroke: Stroke, time: number): void {
    this.starts.set(stroke.points, time);
  }
}

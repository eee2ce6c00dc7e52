import type { Stroke, StrokePoint } from '../model/Stroke';

// Keyed by the points list, so every copy sharing a stroke's points shares its start.
const starts = new WeakMap<readonly StrokePoint[], number>();

/** Where the stroke's music lane counts from, ms on the page's monotonic clock. */
export function soundStart(stroke: Stroke): number {
  return starts.get(stroke.points) ?? stroke.startedAt;
}

export function setSoundStart(stroke: Stroke, time: number): void {
  starts.set(stroke.points, time);
}

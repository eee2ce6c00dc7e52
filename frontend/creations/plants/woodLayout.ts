import { resampleStroke } from '../../model/resampleStroke';
import type { Stroke, StrokeSample } from '../../model/Stroke';

/** A point of a branch or root line with its width and the stroke time it is reached. */
export interface Knot {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly time: number;
}

/**
 * Visits the sites along the stroke, the first sample skipped, `spacing()` px apart.
 * The gap after a site is drawn once `site` has drawn its own numbers, so one
 * generator serves both in stroke order and a new site never moves an earlier one.
 */
export function eachSite(stroke: Pick<Stroke, 'points'>, spacing: () => number, site: (sample: StrokeSample) => void): void {
  let head = true;
  resampleStroke(stroke, (sample) => {
    if (head) head = false;
    else site(sample);
    return spacing();
  });
}

/** The mean pressure of all points. */
export function meanPressure(stroke: Pick<Stroke, 'points'>): number {
  let sum = 0;
  for (const p of stroke.points) sum += p.pressure;
  return stroke.points.length > 0 ? sum / stroke.points.length : 0.5;
}

/** The stroke resampled every 6 px, each knot `width(d)` wide. */
export function mainLine(stroke: Pick<Stroke, 'points'>, width: (d: number) => number): Knot[] {
  return resampleStroke(stroke, () => 6).map((s) => ({ x: s.x, y: s.y, w: width(s.distance), time: s.time }));
}

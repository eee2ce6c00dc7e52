import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';

/** A point of a branch or root line with its width and the stroke time it is reached. */
export interface Knot {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly time: number;
}

/**
 * Site spacing comes from its own generator, so the twigs and rootlets already
 * placed keep their draws when the stroke gains a site.
 */
export function siteSamples(stroke: Pick<Stroke, 'points' | 'seed'>, spacing: (next: () => number) => number): StrokeSample[] {
  const gap = seededRandom((stroke.seed ^ 0x2545f491) >>> 0);
  return resampleStroke(stroke, () => spacing(gap)).slice(1);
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

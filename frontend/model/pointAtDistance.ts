import { interpolatePoint } from './interpolatePoint';
import type { Stroke, StrokeSample } from './Stroke';

/** The sample at distance `d` px along the stroke, `d` clamped to its ends. */
export function pointAtDistance(stroke: Pick<Stroke, 'points'>, d: number): StrokeSample {
  const points = stroke.points;
  const first = points[0];
  if (!first) throw new Error('A brush stroke needs at least one point');
  if (points.length === 1) return { ...first, angle: 0 };
  const last = points[points.length - 1]!;
  const at = Math.min(last.distance, Math.max(first.distance, d));
  let lo = 0;
  let hi = points.length - 1;
  while (hi - lo > 1) {
    const mid = Math.floor((lo + hi) / 2);
    if (points[mid]!.distance <= at) lo = mid;
    else hi = mid;
  }
  const a = points[lo]!;
  const b = points[hi]!;
  const f = b.distance > a.distance ? (at - a.distance) / (b.distance - a.distance) : 0;
  return interpolatePoint(a, b, f, at, Math.atan2(b.y - a.y, b.x - a.x));
}

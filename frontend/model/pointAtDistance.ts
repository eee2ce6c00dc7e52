import type { Stroke, StrokeSample } from './Stroke';

/** The sample at distance `d` px along the stroke, `d` clamped to its ends. */
export function pointAtDistance(stroke: Pick<Stroke, 'points'>, d: number): StrokeSample {
  return sampleAt(stroke, d, newSample());
}

/** A stroke sample a view holds and has `sampleAt` fill again each frame. */
export type SampleBuffer = { -readonly [K in keyof StrokeSample]: StrokeSample[K] };

export const newSample = (): SampleBuffer => ({ x: 0, y: 0, time: 0, pressure: 0, speed: 0, distance: 0, angle: 0 });

/** The sample at distance `d` px along the stroke, `d` held to its ends, written into `into`: as pointAtDistance, allocating nothing. */
export function sampleAt(stroke: Pick<Stroke, 'points'>, d: number, into: SampleBuffer): StrokeSample {
  const points = stroke.points;
  const first = points[0];
  if (!first) throw new Error('A brush stroke needs at least one point');
  if (points.length === 1) return put(into, first, first, 0, first.distance, 0);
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
  return put(into, a, b, f, at, Math.atan2(b.y - a.y, b.x - a.x));
}

function put(into: SampleBuffer, a: Stroke['points'][number], b: Stroke['points'][number], f: number, distance: number, angle: number): StrokeSample {
  into.x = a.x + (b.x - a.x) * f;
  into.y = a.y + (b.y - a.y) * f;
  into.time = a.time + (b.time - a.time) * f;
  into.pressure = a.pressure + (b.pressure - a.pressure) * f;
  into.speed = a.speed + (b.speed - a.speed) * f;
  into.distance = distance;
  into.angle = angle;
  return into;
}

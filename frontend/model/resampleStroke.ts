import { interpolatePoint } from './interpolatePoint';
import type { Stroke, StrokeSample } from './Stroke';

/**
 * Samples along the stroke; `spacing` gives, from the sample just made, the
 * px to the next one (at least 1). The last point is only included when a
 * step lands on it.
 */
export function resampleStroke(stroke: Pick<Stroke, 'points'>, spacing: (sample: StrokeSample) => number): StrokeSample[] {
  const points = stroke.points;
  const first = points[0];
  if (!first) return [];
  const second = points[1];
  const head: StrokeSample = {
    ...first,
    angle: second ? Math.atan2(second.y - first.y, second.x - first.x) : 0,
  };
  const samples: StrokeSample[] = [head];
  let next = first.distance + step(spacing(head));
  for (let i = 1; i < points.length; i++) {
    const a = points[i - 1]!;
    const b = points[i]!;
    const d = b.distance - a.distance;
    if (!(d > 0)) continue;
    const angle = Math.atan2(b.y - a.y, b.x - a.x);
    while (next <= b.distance) {
      const sample = interpolatePoint(a, b, (next - a.distance) / d, next, angle);
      samples.push(sample);
      next += step(spacing(sample));
    }
  }
  return samples;
}

// A spacing under 1 px (or not a number) still advances by 1 px.
function step(px: number): number {
  return px >= 1 ? px : 1;
}

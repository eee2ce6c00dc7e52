import type { Stroke, StrokeSample } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';

/**
 * Samples every `spacing` px along the stroke, plus its last point when that
 * lies more than `tailPx` beyond the last sample.
 */
export function strokeSamples(stroke: Pick<Stroke, 'points'>, spacing: number, tailPx: number): StrokeSample[] {
  const samples = resampleStroke(stroke, () => spacing);
  const last = stroke.points[stroke.points.length - 1];
  const tail = samples[samples.length - 1];
  if (last && tail && last.distance - tail.distance > tailPx) {
    const before = stroke.points[stroke.points.length - 2] ?? last;
    samples.push({ ...last, angle: Math.atan2(last.y - before.y, last.x - before.x) });
  }
  return samples;
}

/** Exponential smoothing along a list: keep * previous + (1 - keep) * value. */
export function smoothForward(values: readonly number[], keep: number): number[] {
  const out: number[] = [];
  values.forEach((v, i) => out.push(i === 0 ? v : keep * out[i - 1]! + (1 - keep) * v));
  return out;
}

/** A centred moving average of the given radius, ends clamped. */
export function movingAverage(values: readonly number[], radius: number): number[] {
  return values.map((_, i) => {
    let sum = 0;
    let count = 0;
    for (let k = i - radius; k <= i + radius; k += 1) {
      const v = values[Math.min(values.length - 1, Math.max(0, k))];
      if (v !== undefined) {
        sum += v;
        count += 1;
      }
    }
    return count > 0 ? sum / count : 0;
  });
}

/** The mean of a field over a list, 0 for none. */
export function mean<T>(items: readonly T[], field: (item: T) => number): number {
  if (items.length === 0) return 0;
  return items.reduce((sum, item) => sum + field(item), 0) / items.length;
}

import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { bodySampleAt, polylineNormals, type BodySample } from './bodySampleAt';
import { mean, smoothForward, strokeSamples } from './bodySamples';

export const moonwaterTapPx = 12;
export const moonwaterLagMs = 35;
export const moonwaterGrowMs = 320;

/** A light on the water: distance px, lane -1..1, period s, phase 0 to 1, size px. */
export interface MoonLight {
  readonly at: number;
  readonly lane: number;
  readonly period: number;
  readonly phase: number;
  readonly size: number;
}

export interface MoonwaterLayout {
  readonly samples: readonly BodySample[];
  /** 0 to 1 */
  readonly glow: number;
  readonly stars: readonly MoonLight[];
  /** Motes rise `size` px; warm ones are f4f2ff, cool d8e8ff. */
  readonly motes: readonly (MoonLight & { readonly cool: boolean })[];
  readonly glints: readonly MoonLight[];
  readonly tap: boolean;
  readonly phase: number;
  readonly settlesAt: number;
}

export function moonwaterLayout(stroke: Pick<Stroke, 'points' | 'seed'>): MoonwaterLayout {
  const random = seededRandom(stroke.seed);
  const phase = random();
  const points = stroke.points;
  const first = points[0]!;
  const length = strokeLength(stroke);
  const glow = clamp(0.42 + 0.4 * (1 - mean(points, (p) => p.speed)) + 0.25 * mean(points, (p) => p.pressure));
  const tap = length < moonwaterTapPx;
  let samples: BodySample[];
  if (tap) {
    samples = [{ x: first.x, y: first.y, nx: 0, ny: 1, radius: 10 + 6 * first.pressure, distance: 0, time: first.time }];
  } else {
    const meanSpeed = mean(points, (p) => p.speed);
    const path = strokeSamples(stroke, Math.max(4 + 7 * meanSpeed, length / 260), 1);
    const normals = polylineNormals(path);
    const widths = smoothForward(
      path.map((p) => (2.2 + 14 * (1 - p.speed) + 5.5 * p.pressure) * (0.9 + 0.2 * random())),
      0.7,
    );
    samples = path.map((p, i) => ({ x: p.x, y: p.y, ...normals[i]!, radius: widths[i]!, distance: p.distance, time: p.time }));
  }
  const bodyLength = samples[samples.length - 1]!.distance;
  const light = (count: number, low: number, high: number): MoonLight[] => {
    const out: MoonLight[] = [];
    for (let k = 0; k < count; k += 1) {
      out.push({ at: random() * bodyLength, lane: random() * 1.6 - 0.8, period: 2.6 + 2 * random(), phase: random(), size: low + (high - low) * random() });
    }
    return out;
  };
  const stars = light(Math.min(28, 1 + Math.floor(bodyLength / 24)), 1.5, 3.2);
  const motes = light(Math.min(72, 2 + Math.floor(bodyLength / 10)), 16, 46).map((m) => ({ ...m, cool: random() < 0.4 }));
  const glints = light(Math.min(14, 1 + Math.floor(bodyLength / 60)), 2.5, 4.5);
  return { samples, glow, stars, motes, glints, tap, phase, settlesAt: samples[samples.length - 1]!.time + 355 };
}

export const moonwaterEmpty = 'Moonwater needs at least one point';

export function moonwaterSampleAt(samples: readonly BodySample[], distance: number): BodySample {
  return bodySampleAt(samples, distance, moonwaterEmpty);
}

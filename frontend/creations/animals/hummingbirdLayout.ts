import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { pingPong, startEntry } from './visitOrder';

export interface FlowerStop {
  readonly x: number;
  readonly y: number;
  /** Stroke distance, px. */
  readonly at: number;
  /** Seconds a bird feeds there. */
  readonly hover: number;
  readonly hue: number;
  readonly size: number;
  readonly bornAt: number;
}

export interface Hummingbird {
  readonly start: number;
  /** -1 or +1: the flower side it feeds from when it has no way to face. */
  readonly side: number;
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface HummingbirdLayout {
  readonly stops: readonly FlowerStop[];
  readonly order: readonly number[];
  readonly birds: readonly Hummingbird[];
}

/** Px of one band; a flower stands at the slowest sample of each. */
export const bandPx = 80;
export const maxBands = 12;

/** For each band, the index of its slowest sample, or -1 where the band holds none. */
export function slowestInBands(samples: readonly StrokeSample[], bands: number): number[] {
  const out: number[] = [];
  for (let k = 0; k < bands; k += 1) {
    const last = k === bands - 1;
    const inBand = (s: StrokeSample) => s.distance >= bandPx * k && (last || s.distance < bandPx * (k + 1));
    const count = samples.reduce((n, s) => n + (inBand(s) ? 1 : 0), 0);
    let best = -1;
    samples.forEach((s, j) => {
      if (!inBand(s) || (s.distance === 0 && count > 1)) return;
      if (best < 0 || s.speed < samples[best]!.speed) best = j;
    });
    out.push(best);
  }
  return out;
}

/** Trumpet flowers where the stroke was painted slowest, fed at by up to three hummingbirds. */
export function hummingbirdLayout(stroke: Stroke): HummingbirdLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const r = seededRandom(stroke.seed);
  const samples = resampleStroke(stroke, () => 10);
  const bands = Math.min(maxBands, Math.max(1, Math.ceil(L / bandPx)));
  const slowest = slowestInBands(samples, bands);
  const stops: FlowerStop[] = [];
  for (let k = 0; k < bands; k += 1) {
    const [a, b, c] = [r(), r(), r()] as const;
    const j = slowest[k]!;
    if (j < 0) continue;
    const s = samples[j]!;
    stops.push({ x: s.x, y: s.y, at: s.distance, hover: 0.9 + 1.8 * (1 - s.speed) + 0.7 * a, hue: Math.floor(3 * b), size: 5.5 + 2.5 * c, bornAt: s.time + 80 });
  }
  if (stops.length === 0) {
    const q = stroke.points[0]!;
    stops.push({ x: q.x, y: q.y, at: 0, hover: 2, hue: 0, size: 7, bornAt: q.time + 80 });
  }
  const n = stops.length;
  const order = pingPong(n);
  const birds: Hummingbird[] = [];
  for (let i = 0; i < Math.min(3, 1 + Math.floor(L / 260)); i += 1) {
    const [a, b, c, d, e] = [r(), r(), r(), r(), r()] as const;
    birds.push({
      start: startEntry(a, 2 * n, order.length),
      side: b < 0.5 ? -1 : 1,
      size: (7 + 2.2 * c) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * d),
      phase: 2 * Math.PI * e,
      bornAt: stops[Math.min(i, n - 1)]!.bornAt + 120,
    });
  }
  return { stops, order, birds };
}

/** Seconds of flight between two flowers: 0.2 s and a second per 1500 px (none for one flower). */
export function hummingbirdLeg(stops: readonly FlowerStop[], a: number, b: number): number {
  if (a === b || stops.length < 2) return 0;
  const s = stops[a]!;
  const t = stops[b]!;
  return 0.2 + Math.hypot(t.x - s.x, t.y - s.y) / 1500;
}

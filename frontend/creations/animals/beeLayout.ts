import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans, timeAtDistance } from './motion';
import { spanSpeed } from './script';
import { pingPong, startEntry } from './visitOrder';

export interface BeeStop {
  /** Stroke distance, px. */
  readonly at: number;
  readonly x: number;
  readonly y: number;
  /** The end of the stroke, where the bees dance; it has no flower. */
  readonly dance: boolean;
  /** Seconds held there. */
  readonly dwell: number;
  readonly hue: number;
  readonly size: number;
  readonly petals: number;
  readonly bornAt: number;
}

export interface Bee {
  /** Entry of the visit order it starts at. */
  readonly start: number;
  readonly size: number;
  readonly phase: number;
  /** Wing beat, rad/s. */
  readonly hum: number;
  readonly bornAt: number;
}

export interface BeeLayout {
  readonly stops: readonly BeeStop[];
  /** legs[k]: seconds between stop k and k + 1. */
  readonly legs: readonly number[];
  /** Stroke distances of the loop-the-loops, one in the middle of every leg past 50 px. */
  readonly loops: readonly number[];
  readonly order: readonly number[];
  readonly bees: readonly Bee[];
}

/** Daisies every 70 px and a dance at the end, visited by up to three bees. */
export function beeLayout(stroke: Stroke): BeeLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const r = seededRandom(stroke.seed);
  const stops: BeeStop[] = [];
  const daisy = (at: number) => {
    const [a, b, c, d] = [r(), r(), r(), r()] as const;
    const q = pointAtDistance(stroke, at);
    stops.push({
      at,
      x: q.x,
      y: q.y,
      dance: false,
      dwell: 1.6 + 1.6 * a,
      hue: Math.floor(3 * b),
      size: 5.5 + 2.5 * c,
      petals: 7 + Math.floor(4 * d),
      bornAt: timeAtDistance(stroke, at) + 60,
    });
  };
  if (L < 40) daisy(L / 2);
  else {
    const daisies = 1 + Math.floor((L - 40) / 70);
    for (let k = 0; k < daisies; k += 1) daisy(22 + 70 * k);
    const q = pointAtDistance(stroke, L);
    stops.push({ at: L, x: q.x, y: q.y, dance: true, dwell: 2.8, hue: 0, size: 0, petals: 0, bornAt: timeAtDistance(stroke, L) + 60 });
  }
  const legs: number[] = [];
  const loops: number[] = [];
  for (let k = 0; k + 1 < stops.length; k += 1) {
    const a = stops[k]!.at;
    const b = stops[k + 1]!.at;
    legs.push(Math.max(0.4, Math.abs(b - a) / (52 + 70 * spanSpeed(stroke, a, b))));
    if (Math.abs(b - a) > 50) loops.push((a + b) / 2);
  }
  const n = stops.length;
  const order = pingPong(n);
  const bees: Bee[] = [];
  for (let i = 0; i < Math.min(3, 1 + Math.floor(L / 220)); i += 1) {
    const [a, b, c, d] = [r(), r(), r(), r()] as const;
    bees.push({
      start: startEntry(a, Math.max(1, 2 * n - 2), order.length),
      size: (6.5 + 2 * b) * (0.85 + 0.4 * p),
      phase: 2 * Math.PI * c,
      hum: 38 + 10 * d,
      bornAt: stops[Math.min(i, n - 1)]!.bornAt + 120,
    });
  }
  return { stops, legs, loops, order, bees };
}

/** The seconds between two neighbouring stops (0 for the same stop). */
export function beeLeg(layout: Pick<BeeLayout, 'legs'>, a: number, b: number): number {
  return a === b ? 0 : (layout.legs[Math.min(a, b)] ?? 0);
}

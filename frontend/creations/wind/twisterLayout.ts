import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { hashRandom } from '../drawing/strokeHash';
import { smoothKeepingEnds } from './windShapes';

export interface TwisterPoint {
  /** Smoothed position on the stroke, world px; unit normal. */
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  /** Along the stroke, px; stroke time, ms. */
  readonly distance: number;
  readonly time: number;
  /** Stroke time the funnel reaches this point, ms. */
  readonly arrive: number;
  /** Funnel height and top radius here, px. */
  readonly height: number;
  readonly width: number;
}

export interface TwisterStreak {
  /** 0, 1 or 2, outer to inner. */
  readonly layer: number;
  /** Starting angle, rad. */
  readonly phase: number;
  /** Part of the funnel height it spans, 0 (ground) to 1 (top). */
  readonly from: number;
  readonly to: number;
}

export interface TwisterMote {
  /** Start of its climb 0 to 1; angle rad; climbs per second; radius factor; px. */
  readonly phase: number;
  readonly angle: number;
  readonly rate: number;
  readonly reach: number;
  readonly size: number;
}

export interface TwisterFleck {
  /** Orbit round the base: angle rad, rate rad/s, radius factor; phase of its rise 0 to 1; px. */
  readonly angle: number;
  readonly rate: number;
  readonly radius: number;
  readonly offset: number;
  readonly size: number;
}

export interface TwisterCurl {
  readonly x: number;
  readonly y: number;
  readonly distance: number;
  readonly time: number;
  readonly size: number;
  readonly turn: number;
  readonly phase: number;
}

export interface TwisterLayout {
  readonly points: readonly TwisterPoint[];
  readonly streaks: readonly TwisterStreak[];
  readonly motes: readonly TwisterMote[];
  readonly flecks: readonly TwisterFleck[];
  readonly curls: readonly TwisterCurl[];
  /** Three spin rates, rad/s. */
  readonly spins: readonly number[];
  /** The sense of rotation, +1 or -1. */
  readonly turn: number;
  readonly phase: number;
  /** Rate of the axis's snaking, 0.6 to 1.1. */
  readonly sway: number;
  readonly tap: boolean;
}

export const twisterTapPx = 12;
const streakCounts = [5, 4, 3];

export function twisterLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TwisterLayout {
  const rand = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * rand();
  const turn = rand() < 0.5 ? -1 : 1;
  const sway = 0.6 + 0.5 * rand();
  const length = strokeLength(stroke);
  const tap = length < twisterTapPx;
  const first = stroke.points[0]!;
  const samples = tap ? [{ ...first, angle: 0 }] : resampleStroke(stroke, () => Math.max(8, length / 300));
  const speeds = samples.map((s) => s.speed);
  if (speeds.length > 1) speeds[0] = speeds[1]!;
  const heights = smoothKeepingEnds(
    samples.map((s, i) => (tap ? 52 + 36 * s.pressure : 62 + 52 * (1 - speeds[i]!) + 58 * s.pressure)),
    3,
  );
  const widths = smoothKeepingEnds(
    samples.map((s, i) => heights[i]! * (tap ? 0.3 : 0.26 + 0.07 * (1 - speeds[i]!) + 0.07 * s.pressure)),
    3,
  );
  const xs = smoothKeepingEnds(
    samples.map((s) => s.x),
    2,
  );
  const ys = smoothKeepingEnds(
    samples.map((s) => s.y),
    2,
  );
  const arrivals: number[] = [];
  samples.forEach((s, i) => {
    if (i === 0) {
      arrivals.push(s.time + 40);
      return;
    }
    const travel = 140 - 70 * clamp((heights[i]! - 60) / 120);
    const step = s.distance - samples[i - 1]!.distance;
    arrivals.push(Math.max(s.time + 40, arrivals[i - 1]! + (step / travel) * 1000));
  });
  const smoothed = smoothKeepingEnds(arrivals, 3);
  for (let i = 1; i < smoothed.length; i += 1) smoothed[i] = Math.max(smoothed[i]!, smoothed[i - 1]!);
  const n = samples.length;
  const points: TwisterPoint[] = samples.map((s, i) => {
    const a = Math.max(0, i - 3);
    const b = Math.min(n - 1, i + 3);
    const dx = xs[b]! - xs[a]!;
    const dy = ys[b]! - ys[a]!;
    const len = Math.hypot(dx, dy);
    return {
      x: xs[i]!,
      y: ys[i]!,
      nx: len > 0 ? -dy / len : 0,
      ny: len > 0 ? dx / len : 1,
      distance: s.distance,
      time: s.time,
      arrive: smoothed[i]!,
      height: heights[i]!,
      width: widths[i]!,
    };
  });
  const spins = [1.1, 1.7, 2.5].map((v) => v * (0.9 + 0.25 * rand()));
  const streaks: TwisterStreak[] = [];
  streakCounts.forEach((count, layer) => {
    for (let k = 0; k < count; k += 1) {
      const start = ((k + 0.8 * rand()) / count) * 2 * Math.PI;
      const from = 0.45 * rand();
      streaks.push({ layer, phase: start, from, to: Math.min(1, from + 0.35 + 0.4 * rand()) });
    }
  });
  const meanPressure = stroke.points.reduce((sum, p) => sum + p.pressure, 0) / stroke.points.length;
  const motes = Array.from({ length: 9 + Math.round(6 * meanPressure) }, () => ({
    phase: rand(),
    angle: 2 * Math.PI * rand(),
    rate: 0.07 + 0.12 * rand(),
    reach: 0.45 + 0.6 * rand(),
    size: 0.8 + 0.8 * rand(),
  }));
  const flecks = Array.from({ length: 14 + Math.round(8 * meanPressure) }, () => ({
    angle: 2 * Math.PI * rand(),
    rate: 0.9 + 1.5 * rand(),
    radius: 0.75 + 0.6 * rand(),
    offset: rand(),
    size: 0.7 + 1.1 * rand(),
  }));
  const curls: TwisterCurl[] = [];
  if (!tap) {
    const meanHeight = heights.reduce((sum, h) => sum + h, 0) / heights.length;
    const spacing = Math.max(38, length / 80);
    for (let k = 0; (k + 0.5) * spacing < length - 6; k += 1) {
      const side = k % 2 === 0 ? 1 : -1;
      const size = 3.5 + 3 * hashRandom(stroke.seed, k, 1) + 3 * clamp((meanHeight - 60) / 120);
      const at = pointAtDistance(stroke, (k + 0.5) * spacing);
      const nx = -Math.sin(at.angle);
      const ny = Math.cos(at.angle);
      const off = (6 + 1.4 * size) * side;
      curls.push({
        x: at.x + nx * off,
        y: at.y + ny * off,
        distance: at.distance,
        time: at.time,
        size,
        turn: hashRandom(stroke.seed, k, 2) < 0.5 ? -1 : 1,
        phase: 2 * Math.PI * hashRandom(stroke.seed, k, 3),
      });
    }
  }
  return { points, streaks, motes, flecks, curls, spins, turn, phase, sway, tap };
}

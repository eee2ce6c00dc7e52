import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const snowTapPx = 10;
export const snowCaps = { folds: 14, sparkles: 28, flakes: 110 } as const;

export interface DriftPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly distance: number;
  readonly time: number;
  /** Half-widths above (upper side) and below the line, px. */
  readonly up: number;
  readonly down: number;
}

export interface Flake {
  readonly x: number;
  readonly y: number;
  /** Star flakes have six arms and turn. */
  readonly star: boolean;
  readonly size: number;
  /** px it falls over each cycle of `cycle` ms; sideways swirl px; phase 0 to 1. */
  readonly fall: number;
  readonly cycle: number;
  readonly swirl: number;
  readonly phase: number;
  /** Stroke time it stops falling, ms; Infinity for one that falls for ever. */
  readonly stopsAt: number;
  readonly bornAt: number;
}

export interface Sparkle {
  readonly x: number;
  readonly y: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface Fold {
  /** Index range of drift points it runs along. */
  readonly from: number;
  readonly to: number;
  /** Share of the lower half-width it sits at. */
  readonly depth: number;
}

export interface SnowLayout {
  readonly drift: readonly DriftPoint[];
  readonly flakes: readonly Flake[];
  readonly sparkles: readonly Sparkle[];
  readonly folds: readonly Fold[];
  readonly endTime: number;
}

export function snowLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SnowLayout {
  const rand = seededRandom(stroke.seed);
  const length = strokeLength(stroke);
  const tap = length < snowTapPx;
  const first = stroke.points[0]!;
  const maxPressure = Math.max(...stroke.points.map((p) => p.pressure));
  const samples = tap
    ? Array.from({ length: 7 }, (_, i) => ({ ...first, x: first.x + (i - 3) * ((13 + 8 * maxPressure) / 3), distance: i * ((13 + 8 * maxPressure) / 3), angle: 0 }))
    : resampleStroke(stroke, () => Math.max(4, length / 260));
  const freq = [0.05 + 0.04 * rand(), 0.13 + 0.08 * rand(), 0.05 + 0.04 * rand(), 0.13 + 0.08 * rand()];
  const phases = [rand(), rand(), rand(), rand()].map((r) => 2 * Math.PI * r);
  let depth = 0;
  const total = samples[samples.length - 1]!.distance - samples[0]!.distance;
  const drift = samples.map((s, i) => {
    const raw = clamp(0.6 * (1 - s.speed) + 0.5 * s.pressure);
    depth = i === 0 ? raw : 0.65 * depth + 0.35 * raw;
    const along = s.distance - samples[0]!.distance;
    const endGap = Math.min(along, total - along);
    const m = clamp(endGap / 8);
    const round = Math.sqrt(1 - (1 - m) ** 2);
    const side = (k: number) =>
      (5 + 15 * depth) * (0.6 + 0.4 * Math.abs(Math.sin(freq[2 * k]! * along + phases[2 * k]!))) * (1 + 0.1 * Math.sin(freq[2 * k + 1]! * along + phases[2 * k + 1]!)) * round;
    const a = samples[Math.max(0, i - 1)]!;
    const b = samples[Math.min(samples.length - 1, i + 1)]!;
    const len = Math.hypot(b.x - a.x, b.y - a.y);
    let nx = len > 0 ? -(b.y - a.y) / len : 0;
    let ny = len > 0 ? (b.x - a.x) / len : 1;
    // The upper side is the one facing up the page.
    if (ny > 0) {
      nx = -nx;
      ny = -ny;
    }
    return { x: s.x, y: s.y, nx, ny, distance: s.distance, time: s.time, up: side(0) * 0.8, down: side(1) };
  });
  const flakeSamples = tap ? Array.from({ length: 8 }, () => ({ ...first, angle: 0 })) : resampleStroke(stroke, (s) => Math.max(2, 6 + 22 * s.speed - 3 * s.pressure));
  const keepEvery = Math.max(1, flakeSamples.length / snowCaps.flakes);
  const flakes: Flake[] = [];
  for (let k = 0; k < flakeSamples.length && flakes.length < snowCaps.flakes; k += keepEvery) {
    const s = flakeSamples[Math.floor(k)]!;
    const forever = rand() < 0.35;
    flakes.push({
      x: s.x + (rand() - 0.5) * (tap ? 30 : 10),
      y: s.y - 8 - 20 * rand(),
      star: rand() < 0.2 + 0.2 * s.pressure,
      size: 1.2 + 1.6 * rand(),
      fall: 55 + 95 * rand(),
      cycle: 3000 + 4000 * rand(),
      swirl: 3 + 6 * rand(),
      phase: rand(),
      stopsAt: forever ? Infinity : s.time + 7000 + 13000 * rand(),
      bornAt: s.time,
    });
  }
  const sparkleCount = clamp(Math.round(3 + drift.length / 10), 3, snowCaps.sparkles);
  const sparkles = Array.from({ length: sparkleCount }, (_, k) => {
    const p = drift[Math.min(drift.length - 1, Math.floor(((k + rand()) / sparkleCount) * drift.length))]!;
    return { x: p.x + p.nx * p.up * 0.5, y: p.y + p.ny * p.up * 0.5, phase: 2 * Math.PI * rand(), bornAt: p.time + 700 };
  });
  const foldCount = Math.min(snowCaps.folds, Math.floor(drift.length / 6));
  const folds = Array.from({ length: foldCount }, (_, k) => {
    const from = Math.floor(((k + rand() * 0.5) / foldCount) * drift.length);
    return { from, to: Math.min(drift.length - 1, from + 3 + Math.floor(4 * rand())), depth: 0.3 + 0.4 * rand() };
  });
  return { drift, flakes, sparkles, folds, endTime: stroke.points[stroke.points.length - 1]!.time };
}

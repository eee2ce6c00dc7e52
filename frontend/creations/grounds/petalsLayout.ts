import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const petalsCap = 340;

/** A petal that drifts down from (fromX, fromY) to (x, y) px; swirl radius px, 0 for none; lag s. */
export interface Petal {
  readonly fromX: number;
  readonly fromY: number;
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  readonly tone: number;
  readonly loops: number;
  readonly sway: number;
  readonly turn: number;
  readonly fall: number;
  readonly swirl: number;
  readonly lag: number;
  readonly phase: number;
  readonly born: number;
}

export interface PetalsLayout {
  readonly phase: number;
  readonly palette: number;
  /** s */
  readonly period: number;
  readonly items: readonly Petal[];
  readonly settlesAt: number;
}

function petal(l: readonly number[], x: number, y: number, dx: number, dy: number, h: number, size: number, distance: number, born: number): Petal {
  return {
    fromX: x + (l[0]! - 0.5) * 22,
    fromY: y - h,
    x: x + dx,
    y: y + dy,
    angle: tau * l[1]!,
    size,
    tone: Math.floor(3 * l[2]!),
    loops: 1.5 + 2 * l[3]!,
    sway: 10 + 20 * l[4]!,
    turn: 1 + Math.floor(3 * l[5]!),
    fall: 2400 + 14 * h + 1800 * l[6]!,
    swirl: l[7]! < 0.5 ? 16 + 26 * l[8]! : 0,
    lag: 0.006 * distance + 0.5 * l[9]!,
    phase: tau * l[9]!,
    born,
  };
}

export function petalsLayout(stroke: GroundStroke): PetalsLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const palette = Math.floor(4 * rnd());
  const period = 11 + 7 * rnd();
  const samples = samplesEvery(stroke, (s) => 11 + 20 * s.speed);
  const items: Petal[] = [];
  if (samples.length < 2) {
    const s = samples[0]!;
    const count = 10 + Math.floor(5 * rnd());
    for (let k = 0; k < count; k += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const a = phase + 2.4 * k;
      const d = 8 + 26 * l[0]!;
      items.push(petal(l, s.x, s.y, Math.cos(a) * d, 0.5 * Math.sin(a) * d, 40 + 40 * l[2]!, 3.6 + 3.4 * s.pressure + 2 * l[1]!, 0, s.time + 70 * k));
    }
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (items.length >= petalsCap) break;
    const q = Array.from({ length: 3 }, rnd);
    const v = clamp(s.speed);
    const count = Math.floor(0.9 + 1.6 * s.pressure + 1.2 * (1 - v) + q[0]!);
    const spread = 7 + 30 * s.speed + 4 * s.pressure;
    for (let i = 0; i < count && items.length < petalsCap; i += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const across = (l[0]! + q[1]! - 1) * spread;
      const size = 3.6 + 3.4 * s.pressure + 1.5 * (1 - v) + 2 * l[2]!;
      items.push(petal(l, s.x, s.y, -Math.sin(s.angle) * across, 0.55 * Math.cos(s.angle) * across, 36 + 54 * l[4]!, size, s.distance, s.time + 220 * l[3]!));
    }
  }
  items.sort((a, b) => a.y - b.y);
  return { phase, palette, period, items, settlesAt: latest(items.map((p) => p.born + p.fall)) };
}

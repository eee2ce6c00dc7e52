import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { smoothstep } from '../drawing/easing';
import { buildCourse, type Course } from './course';
import { strokeMeans, timeAtDistance } from './motion';

export interface Whale {
  readonly calf: boolean;
  readonly slot: number;
  readonly size: number;
  readonly wave: number;
  readonly phase: number;
  /** Seconds of one blow-and-dive cycle. */
  readonly cycle: number;
  readonly bornAt: number;
}

export interface WhaleLayout {
  readonly whales: readonly Whale[];
  readonly course: Course;
  /** The wake's width, px: the painted band, widened to hold the loop with the whales and the calf on it. */
  readonly wakeWidth: number;
}

/** How far a whale's body, swaying with its wave, reaches to either side of its line, in units of its size. */
export const bodyReach = 1.3;
/** How far the calf swims out from its leader's line, in units of the leader's size. */
export const calfSide = 1.7;

/** One whale, two past 480 px, and a calf past 200 px. */
export function whaleLayout(stroke: Stroke): WhaleLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const adults = L > 480 ? 2 : 1;
  const count = Math.min(3, adults + (L > 200 ? 1 : 0));
  const whales: Whale[] = [];
  for (let i = 0; i < count; i += 1) {
    const [a, b, c, d] = [r(), r(), r(), r()] as const;
    const calf = i >= adults;
    const slot = i === 0 ? Math.min(L, 24) : L / 2;
    whales.push({
      calf,
      slot,
      size: (calf ? 0.5 : 1) * clamp(6 + L / 14, 8, 15) * (0.85 + 0.15 * a) * (0.85 + 0.3 * p),
      wave: 1.1 + 0.4 * b,
      phase: 2 * Math.PI * c,
      cycle: 22 + 8 * d,
      bornAt: timeAtDistance(stroke, slot) + 160 + 120 * i,
    });
  }
  const radius = clamp(30 + 0.07 * L, 30, 70);
  const leader = whales[0]!;
  // The calf swims outside its leader's line.
  const reach = Math.max(...whales.map((w) => (w.calf ? calfSide * leader.size : 0) + bodyReach * w.size));
  return { whales, course: buildCourse(stroke, radius, 24 + 26 * v), wakeWidth: Math.max(52, 2 * (radius + reach)) };
}

/** How deep the whale is at fraction q of its cycle: 0 at the surface, 1 under. */
export function whaleDive(q: number): number {
  if (q < 0.6) return 0;
  if (q < 0.72) return smoothstep((q - 0.6) / 0.12);
  if (q < 0.9) return 1;
  return 1 - smoothstep((q - 0.9) / 0.1);
}

/** The blows: fraction of the cycle and strength. */
export const whaleBlows = [
  [0.14, 0.7],
  [0.3, 0.7],
  [0.46, 0.7],
  [0.58, 1],
] as const;

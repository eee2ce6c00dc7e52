import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** Only the first this many samples pour a shaft. */
export const maxShafts = 30;

export interface Mote {
  /** Where along the shaft it starts, 0 to 1. */
  readonly along: number;
  /** Across the shaft, -0.8 to 0.8 of its half-width. */
  readonly across: number;
  /** How fast it drifts down, 0.5 to 1.5. */
  readonly drift: number;
  /** radians */
  readonly phase: number;
}

export interface Shaft {
  /** Where it pours from on the seam, world px. */
  readonly x: number;
  readonly y: number;
  /** px */
  readonly length: number;
  /** Half-width at the seam, px. */
  readonly width: number;
  /** Sideways px per px down. */
  readonly slant: number;
  /** How much wider it grows per px down. */
  readonly fan: number;
  readonly strength: number;
  /** Shimmer rate, rad/s. */
  readonly rate: number;
  /** radians */
  readonly phase: number;
  readonly motes: readonly Mote[];
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface SeamPoint {
  readonly x: number;
  readonly y: number;
  /** Stroke ms. */
  readonly time: number;
}

export interface SunbeamLayout {
  readonly shafts: readonly Shaft[];
  /** The bright seam the light pours from. */
  readonly seam: readonly SeamPoint[];
}

/** The seam or edge of a light: the stroke every max(6, L / 360) px, at most 361 points. */
export function lightSeam(stroke: Pick<Stroke, 'points'>): SeamPoint[] {
  const step = Math.max(6, strokeLength(stroke) / 360);
  return resampleStroke(stroke, () => step).map((s) => ({ x: s.x, y: s.y, time: s.time }));
}

/** Slanting shafts of sunlight pouring from a bright seam along the stroke. */
export function sunbeamLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SunbeamLayout {
  const next = seededRandom(stroke.seed);
  const side = next() < 0.5 ? -1 : 1;
  const base = 0.22 + 0.16 * next();
  const shafts: Shaft[] = [];
  for (const s of resampleStroke(stroke, (q) => 18 + 26 * q.speed)) {
    if (shafts.length >= maxShafts) break;
    const v = s.speed;
    const p = s.pressure;
    const j = Array.from({ length: 6 }, () => next());
    const motes: Mote[] = [];
    for (let i = 0; i < (shafts.length === 0 ? 4 : 2); i += 1) {
      motes.push({ along: next(), across: 1.6 * next() - 0.8, drift: 0.5 + next(), phase: 2 * Math.PI * next() });
    }
    shafts.push({
      x: s.x,
      y: s.y,
      length: (95 + 150 * (1 - v) + 40 * j[1]!) * (0.8 + 0.5 * p),
      width: 4 + 9 * j[0]! + 5 * p + 3 * (1 - v),
      slant: side * (base + 0.06 * (j[2]! - 0.5)),
      fan: 0.05 + 0.03 * j[2]!,
      strength: 0.55 + 0.2 * p + 0.2 * (1 - v) + 0.15 * j[3]!,
      rate: 0.3 + 0.25 * j[4]!,
      phase: 2 * Math.PI * j[5]!,
      motes,
      bornAt: s.time + 60,
    });
  }
  return { shafts, seam: lightSeam(stroke) };
}

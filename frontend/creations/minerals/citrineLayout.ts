import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, latestOf, samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const citrineCap = 24;
/** The mound grows over this, ms. */
export const moundGrowMs = 300;
/** Points start growing this long after the mound, ms, each 45 ms after the one before. */
export const pointsFromMs = 180;
export const pointStepMs = 45;
/** A point grows over this, ms. */
export const pointGrowMs = 380;

export interface CitrinePoint {
  /** From the vertical, rad. */
  readonly angle: number;
  /** px */
  readonly length: number;
  readonly width: number;
  readonly tone: number;
}

export interface CitrineMound {
  readonly x: number;
  readonly y: number;
  /** px */
  readonly radius: number;
  readonly points: readonly CitrinePoint[];
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Druse mounds crowned with golden crystal points. */
export function citrineLayout(stroke: MineralStroke): CitrineMound[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const mounds: CitrineMound[] = [];
  for (const s of samplesEvery(stroke, (q) => 52 + 40 * q.speed)) {
    if (mounds.length >= citrineCap) break;
    const radius = (9 + 4 * s.pressure + 3 * (1 - s.speed) + 3 * rnd()) * (single ? 1.3 : 1);
    const count = 6 + Math.floor(4 * rnd()) + (s.pressure > 0.6 ? 2 : 0);
    const points: CitrinePoint[] = [];
    for (let e = 0; e < count; e += 1) {
      const angle = -1.25 + (2.5 * (e + 0.5)) / count + (rnd() - 0.5) * 0.18;
      const length = (9 + 7 * (1 - s.speed) + 8 * rnd()) * (1 - 0.22 * Math.abs(angle)) * (0.85 + 0.35 * s.pressure);
      const width = 3.6 + 2.2 * rnd();
      points.push({ angle, length, width, tone: toneOf(rnd) });
    }
    const phase = tau * rnd();
    const rate = 0.12 + 0.08 * rnd();
    mounds.push({ x: s.x, y: s.y, radius, points, phase, rate, bornAt: s.time + 60 });
  }
  return mounds;
}

/** Stroke ms after which every mound has grown all its points. */
export function citrineSettlesAt(mounds: readonly CitrineMound[]): number {
  return latestOf(mounds, (m) => m.bornAt + pointStepMs * m.points.length) + moundGrowMs + pointGrowMs + 40;
}

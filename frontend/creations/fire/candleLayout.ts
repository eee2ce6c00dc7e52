import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';

export interface CandleFlame {
  /** The wick's point, world px. */
  readonly x: number;
  readonly y: number;
  /** Full height of the flame and its half-width at the base, px: the teardrop's sides bow out to 1.1 of it. */
  readonly height: number;
  readonly width: number;
  /** Fixed sideways shift of the tip, px. */
  readonly lean: number;
  /** Flicker rate rad/s and phase rad. */
  readonly rate: number;
  readonly phase: number;
  readonly bornAt: number;
}

export function candleLayout(stroke: Pick<Stroke, 'points' | 'seed'>): readonly CandleFlame[] {
  const rand = seededRandom(stroke.seed);
  return resampleStroke(stroke, (s) => 44 + 34 * s.speed).map((s) => ({
    x: s.x,
    y: s.y,
    height: (26 + 22 * (1 - s.speed) + 12 * rand()) * (0.7 + 0.6 * s.pressure),
    width: (7 + 3 * rand()) * (0.8 + 0.4 * s.pressure),
    lean: (rand() - 0.5) * 6,
    rate: 3 + 3 * rand(),
    phase: 2 * Math.PI * rand(),
    bornAt: s.time + 70,
  }));
}

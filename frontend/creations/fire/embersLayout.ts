import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';

export interface Ember {
  readonly x: number;
  readonly y: number;
  /** Radius and height of the tongue, px. */
  readonly radius: number;
  readonly height: number;
  /** Flicker phase, rad. */
  readonly phase: number;
  /** Sideways travel of its sparks, px; their flight period, ms. */
  readonly drift: number;
  readonly cycle: number;
  readonly sparks: number;
  readonly bornAt: number;
}

export function embersLayout(stroke: Pick<Stroke, 'points' | 'seed'>): readonly Ember[] {
  const rand = seededRandom(stroke.seed);
  return resampleStroke(stroke, (s) => 12 + 7 * s.speed).map((s) => {
    const slow = 1 - s.speed;
    const p = s.pressure;
    return {
      x: s.x,
      y: s.y,
      radius: (1.7 + 2 * slow + rand()) * (0.7 + 0.6 * p),
      height: 10 + 14 * p + 10 * slow + 8 * rand(),
      phase: 2 * Math.PI * rand(),
      drift: (rand() - 0.5) * 18,
      cycle: 1400 + 700 * rand(),
      sparks: s.speed > 0.65 ? 3 : 1,
      bornAt: s.time + 45,
    };
  });
}

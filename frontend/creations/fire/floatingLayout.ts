import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';

export const floatingCap = 60;

export interface FloatingFlame {
  /** Where it starts, world px. */
  readonly x: number;
  readonly y: number;
  /** Radius of its round bottom and its height, px. */
  readonly radius: number;
  readonly height: number;
  readonly lean: number;
  /** It lifts this far, then rises this much more, px. */
  readonly lift: number;
  readonly rise: number;
  /** Rates rad/s of its bob, sway and flicker; their reach px. */
  readonly bobRate: number;
  readonly swayRate: number;
  readonly flickerRate: number;
  readonly swayReach: number;
  readonly bobReach: number;
  /** 0 to 1; the warmer half burns deeper orange. */
  readonly warmth: number;
  readonly phase: number;
  readonly bornAt: number;
}

export function floatingLayout(stroke: Pick<Stroke, 'points' | 'seed'>): readonly FloatingFlame[] {
  const rand = seededRandom(stroke.seed);
  const onePoint = stroke.points.length === 1;
  return resampleStroke(stroke, (s) => 34 + 66 * s.speed)
    .slice(0, floatingCap)
    .map((s) => {
      const radius = (5.4 + 4.4 * (1 - s.speed) + 1.8 * rand()) * (0.75 + 0.55 * s.pressure);
      return {
        x: s.x,
        y: s.y,
        radius,
        height: radius * (2.1 + 0.9 * rand()),
        lean: (rand() - 0.5) * 0.8 * radius,
        lift: 14 + 1.4 * radius + 14 * rand(),
        rise: 6 + 10 * rand() + (onePoint ? 14 : 0),
        bobRate: 0.5 + 0.5 * rand(),
        swayRate: 0.4 + 0.45 * rand(),
        flickerRate: 3 + 2.5 * rand(),
        swayReach: 2.5 + 3.5 * rand() + 0.25 * radius,
        bobReach: 2 + 2.5 * rand(),
        warmth: rand(),
        phase: 2 * Math.PI * rand(),
        bornAt: s.time + 40,
      };
    });
}

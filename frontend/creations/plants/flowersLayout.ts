import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface Flower {
  readonly x: number;
  readonly y: number;
  readonly lean: number;
  readonly height: number;
  readonly radius: number;
  readonly petals: number;
  readonly shade: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** One flower every 32 + 34v px; a tap is one flower. */
export function flowersLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Flower[] {
  const next = seededRandom(stroke.seed);
  return resampleStroke(stroke, (s) => 32 + 34 * s.speed).map((s) => {
    const v = s.speed;
    const p = s.pressure;
    return {
      x: s.x,
      y: s.y,
      lean: 5 * Math.cos(s.angle) + 16 * (next() - 0.5),
      height: (18 + 18 * (1 - v) + 10 * next()) * (0.7 + 0.6 * p),
      radius: (5 + 4 * (1 - v) + 2 * next()) * (0.75 + 0.5 * p),
      petals: 5 + Math.floor(3 * next()),
      shade: Math.floor(4 * next()),
      phase: 2 * Math.PI * next(),
      bornAt: s.time + 70,
    };
  });
}

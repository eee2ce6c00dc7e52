import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';

export interface CloudLump {
  /** Offset from the puff's centre when grown, px; radius px. */
  readonly dx: number;
  readonly dy: number;
  readonly radius: number;
}

export interface CloudPuff {
  readonly x: number;
  readonly y: number;
  readonly lumps: readonly CloudLump[];
  /** Sideways drift reach, px; phase rad. */
  readonly drift: number;
  readonly phase: number;
  readonly bornAt: number;
}

export function cloudsLayout(stroke: Pick<Stroke, 'points' | 'seed'>): readonly CloudPuff[] {
  const rand = seededRandom(stroke.seed);
  return resampleStroke(stroke, (s) => 22 + 12 * s.speed).map((s) => {
    const size = (13 + 15 * (1 - s.speed) + 7 * rand()) * (0.7 + 0.6 * s.pressure);
    const count = rand() < 0.5 ? 4 : 5;
    const middle = (count - 1) / 2;
    const lumps = Array.from({ length: count }, (_, k) => ({
      dx: (k - middle) * 0.55 * size + (rand() - 0.5) * 0.3 * size,
      dy: (rand() - 0.5) * 0.45 * size,
      radius: size * (0.55 + 0.4 * rand()) * (k === Math.round(middle) ? 1.15 : 1),
    }));
    return { x: s.x, y: s.y, lumps, drift: 4 + 8 * rand(), phase: 2 * Math.PI * rand(), bornAt: s.time + 60 };
  });
}

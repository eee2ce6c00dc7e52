import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { buildCourse, type Course } from './course';
import { strokeMeans, timeAtDistance } from './motion';

/** A coloured patch over spine points `from` to `to`, `width` of the body; `red` or the pattern's other colour. */
export interface KoiPatch {
  readonly from: number;
  readonly to: number;
  readonly width: number;
  readonly red: boolean;
}

export interface Koi {
  readonly slot: number;
  readonly size: number;
  /** 0 to 3. */
  readonly pattern: number;
  readonly wave: number;
  readonly phase: number;
  readonly patches: readonly [KoiPatch, KoiPatch];
  readonly bornAt: number;
}

export interface KoiLayout {
  readonly koi: readonly Koi[];
  readonly course: Course;
  /** The pool's width, px: the painted band, widened to hold the loop with the koi on it. */
  readonly poolWidth: number;
}

/** How far a koi's body, swaying with its wave, reaches to either side of its loop, in units of its size. */
export const bodyReach = 1.3;

/** Up to five koi, one more every 120 px, circling the pool. */
export function koiLayout(stroke: Stroke): KoiLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const koi: Koi[] = [];
  const count = Math.min(5, 1 + Math.floor(L / 120));
  for (let n = 0; n < count; n += 1) {
    const slot = Math.min(L, 10 + 120 * n + 40 * r());
    const [a, b, c, d, e, f, g, h, i, j] = [r(), r(), r(), r(), r(), r(), r(), r(), r(), r()] as const;
    const first = Math.floor(3 * e);
    const second = 3 + Math.floor(3 * g);
    koi.push({
      slot,
      size: (8 + 3 * a) * (0.8 + 0.45 * p),
      pattern: Math.floor(4 * b),
      wave: 2 + 0.8 * c,
      phase: 2 * Math.PI * d,
      patches: [
        { from: first, to: Math.min(8, first + 1 + Math.floor(3 * i)), width: 0.7 + 0.25 * f, red: true },
        { from: second, to: Math.min(8, second + 1 + Math.floor(3 * j)), width: 0.6 + 0.3 * h, red: i < 0.75 },
      ],
      bornAt: timeAtDistance(stroke, slot) + 120,
    });
  }
  const radius = clamp(18 + 0.06 * L, 18, 52);
  const biggest = Math.max(0, ...koi.map((fish) => fish.size));
  const painted = 36 + 10 * (stroke.points[0]?.pressure ?? 0);
  return { koi, course: buildCourse(stroke, radius, 34 + 34 * v), poolWidth: Math.max(painted, 2 * (radius + bodyReach * biggest)) };
}

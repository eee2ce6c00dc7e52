import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { buildCourse, type Course } from './course';
import { strokeMeans, timeAtDistance } from './motion';

export interface Swan {
  readonly cygnet: boolean;
  readonly slot: number;
  readonly size: number;
  /** Seconds a cygnet runs behind the first adult; 0 for adults. */
  readonly lag: number;
  readonly dipEvery: number;
  readonly phase: number;
  readonly sway: number;
  readonly bornAt: number;
}

export interface SwanLayout {
  readonly swans: readonly Swan[];
  readonly course: Course;
  /** The pond band's width, px: the revealed stroke's band with the loop's diameter added, so the swans float on it. */
  readonly pondWidth: number;
}

/** One swan, two past 260 px, and a cygnet every 90 px, six at most. */
export function swanLayout(stroke: Stroke): SwanLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const adults = L > 260 ? 2 : 1;
  const cygnets = Math.min(6 - adults, Math.floor(L / 90));
  const swans: Swan[] = [];
  for (let i = 0; i < adults + cygnets; i += 1) {
    const [a, b, c, d, e] = [r(), r(), r(), r(), r()] as const;
    const cygnet = i >= adults;
    const slot = cygnet || i === 0 ? Math.min(L, 18) : 0.55 * L;
    swans.push({
      cygnet,
      slot,
      size: cygnet ? 8 * (0.8 + 0.45 * p) : (17 + 4 * a) * (0.8 + 0.45 * p),
      lag: cygnet ? 1.3 + 0.95 * (i - adults) + 0.3 * e : 0,
      dipEvery: 8 + 6 * b,
      phase: 2 * Math.PI * c,
      sway: 0.6 + 0.4 * d,
      bornAt: timeAtDistance(stroke, slot) + 120 + 80 * i,
    });
  }
  const radius = clamp(22 + 0.06 * L, 22, 58);
  const first = stroke.points[0]?.pressure ?? 0;
  return { swans, course: buildCourse(stroke, radius, 24 + 26 * v), pondWidth: 30 + 10 * first + 2 * radius };
}

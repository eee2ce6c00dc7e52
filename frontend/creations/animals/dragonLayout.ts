import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { buildCourse, type Course } from './course';
import { strokeMeans } from './motion';
import { wrap } from './script';

export interface Dragon {
  /** Loop distance of the start, px. */
  readonly slot: number;
  /** Body scale, world px. */
  readonly size: number;
  /** 0 green, 1 red, 2 blue. */
  readonly coat: number;
  /** Wing beats, per s. */
  readonly beat: number;
  /** Body undulation rate. */
  readonly wave: number;
  /** Radians. */
  readonly phase: number;
  /** Seconds between breaths, and how long each lasts. */
  readonly breathEvery: number;
  readonly breathFor: number;
  /** Flame length factor. */
  readonly fire: number;
  /** Seconds behind the leader's clock. */
  readonly lag: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface DragonLayout {
  readonly dragons: readonly Dragon[];
  readonly course: Course;
}

/** One dragon, two on a stroke past 360 px, flying one loop round it. */
export function dragonLayout(stroke: Stroke): DragonLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const dragons: Dragon[] = [];
  const count = L > 360 ? 2 : 1;
  for (let i = 0; i < count; i += 1) {
    const [a, b, c, d, e, f, g] = [r(), r(), r(), r(), r(), r(), r()] as const;
    dragons.push({
      slot: Math.min(L, 20),
      size: (i > 0 ? 0.6 : 1) * (9.5 + 2.5 * a) * (0.85 + 0.4 * p),
      coat: i === 0 ? Math.floor(3 * b) : (Math.floor(2 * b) + 1) % 3,
      beat: 2.6 + 0.8 * c,
      wave: 1.4 + 0.6 * d,
      phase: 2 * Math.PI * e,
      breathEvery: 9 + 5 * f,
      breathFor: 1.8 + 0.6 * g,
      fire: 0.6 + 0.5 * p + 0.2 * g,
      lag: 2.4 * i,
      bornAt: stroke.points[0]!.time + 160 + 200 * i,
    });
  }
  return { dragons, course: buildCourse(stroke, clamp(34 + 0.08 * L, 34, 78), 42 + 40 * v) };
}

/** How hard the dragon breathes fire at its clock d seconds (which may be negative): 0 to 1. */
export function dragonBreath(dragon: Pick<Dragon, 'phase' | 'breathEvery' | 'breathFor'>, d: number): number {
  const q = wrap(d + 2 * dragon.phase, dragon.breathEvery);
  if (q > dragon.breathFor) return 0;
  const w = q / dragon.breathFor;
  if (w < 0.15) return w / 0.15;
  if (w > 0.7) return (1 - w) / 0.3;
  return 1;
}

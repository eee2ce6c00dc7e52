import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { buildCourse, type Course } from './course';
import { strokeMeans } from './motion';

export interface Phoenix {
  /** Seconds of flight in each life. */
  readonly fly: number;
  /** Loop distance of the start, px. */
  readonly slot: number;
  readonly size: number;
  readonly coat: number;
  /** Wing beats, rad/s over pi. */
  readonly beat: number;
  readonly phase: number;
  /** Seconds added to its clock. */
  readonly offset: number;
  readonly bornAt: number;
}

export interface PhoenixLayout {
  readonly birds: readonly Phoenix[];
  readonly course: Course;
}

/** Seconds of the stages after the flight: blaze, ash, ember, rise. */
export const phoenixStages = [
  ['blaze', 1.3],
  ['ash', 2.2],
  ['ember', 2.6],
  ['rise', 1.7],
] as const;
const afterFlight = 7.8;

export type PhoenixStage = 'fly' | (typeof phoenixStages)[number][0];

export interface PhoenixLife {
  stage: PhoenixStage;
  /** Progress through the stage, 0 to 1. */
  u: number;
  /** Seconds flown over all lives so far. */
  flown: number;
}

/** A phoenix, two on a stroke past 420 px, half a life apart. */
export function phoenixLayout(stroke: Stroke): PhoenixLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const birds: Phoenix[] = [];
  for (let i = 0; i < (L > 420 ? 2 : 1); i += 1) {
    const [a, b, c, d, e] = [r(), r(), r(), r(), r()] as const;
    const fly = 14 + 4 * e;
    birds.push({
      fly,
      slot: Math.min(L, 20 + 0.4 * L * i),
      size: (i > 0 ? 0.75 : 1) * (11 + 3 * a) * (0.85 + 0.4 * p),
      coat: Math.floor(2 * b),
      beat: 5 + 1.5 * c,
      phase: 2 * Math.PI * d,
      offset: i * (fly + afterFlight) * 0.5,
      bornAt: stroke.points[0]!.time + 160 + 300 * i,
    });
  }
  return { birds, course: buildCourse(stroke, clamp(24 + 0.06 * L, 24, 56), 50 + 46 * v) };
}

/** Where in its lives a phoenix of `fly` seconds is at `time` s of its clock. */
export function phoenixLife(fly: number, time: number, into: PhoenixLife = { stage: 'fly', u: 0, flown: 0 }): PhoenixLife {
  const cycle = fly + afterFlight;
  const t = Math.max(0, time);
  const lives = Math.floor(t / cycle);
  let local = t - lives * cycle;
  into.flown = lives * fly + Math.min(local, fly);
  if (local < fly) {
    into.stage = 'fly';
    into.u = local / fly;
    return into;
  }
  local -= fly;
  for (const [stage, seconds] of phoenixStages) {
    if (local < seconds || stage === 'rise') {
      into.stage = stage;
      into.u = clamp(local / seconds);
      return into;
    }
    local -= seconds;
  }
  return into;
}

import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { buildCourse, courseTimeAt, type Course } from './course';
import { strokeMeans, timeAtDistance } from './motion';

export interface Bird {
  /** Stroke distance it hovers over, px. */
  readonly slot: number;
  /** Flies right behind the bird before it. */
  readonly mate: boolean;
  readonly size: number;
  readonly coat: number;
  readonly flapRate: number;
  readonly phase: number;
  readonly soar: number;
  /** Seconds behind its partner. */
  readonly lag: number;
  /** Loop seconds where its flight starts. */
  readonly start: number;
  readonly bornAt: number;
}

export interface BirdLayout {
  readonly birds: readonly Bird[];
  readonly course: Course;
  /** Stroke ms of the last point. */
  readonly endsAt: number;
}

/** Up to seven small birds, one every 95 px, hovering over the stroke. */
export function birdLayout(stroke: Stroke): BirdLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const r = seededRandom(stroke.seed);
  const course = buildCourse(stroke, clamp(16 + 0.05 * L, 16, 44), 70 + 70 * v);
  const count = Math.min(7, 1 + Math.floor(L / 95));
  const birds: Bird[] = [];
  for (let i = 0; i < count; i += 1) {
    const slot = count === 1 ? L / 2 : Math.min(L, 24 + 95 * i + 30 * r());
    const [a, b, c, d, e, f] = [r(), r(), r(), r(), r(), r()] as const;
    const mate = i % 2 === 1;
    const lag = 0.35 + 0.3 * f;
    birds.push({
      slot,
      mate,
      size: (8 + 4 * a) * (0.8 + 0.5 * p),
      coat: Math.floor(4 * b),
      flapRate: 7 + 3 * c,
      phase: 2 * Math.PI * d,
      soar: 0.25 + 0.4 * e,
      lag,
      start: mate ? birds[i - 1]!.start - lag : courseTimeAt(course, slot),
      bornAt: timeAtDistance(stroke, slot) + 60,
    });
  }
  return { birds, course, endsAt: stroke.points[stroke.points.length - 1]!.time };
}

/** Stroke ms at which bird i takes off: after the stroke has ended. */
export function takeOffAt(layout: Pick<BirdLayout, 'endsAt'>, i: number): number {
  return layout.endsAt + 140 + 70 * i;
}

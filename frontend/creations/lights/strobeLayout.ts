import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';

/** At most this many strobes on one stroke. */
export const maxStrobes = 24;
/** A strobe pops on its own only this long after the last one that popped, ms. */
export const popGapMs = 800;

/** The strobe tints: white, cold and warm. */
export const strobeTints = [0xffffff, 0xd8ecff, 0xfff0d8] as const;

export interface Strobe {
  /** The post's foot, world px. */
  readonly x: number;
  readonly y: number;
  /** Head size, px. */
  readonly size: number;
  /** Post height, px. */
  readonly post: number;
  /** Head tilt, radians. */
  readonly tilt: number;
  /** Its index along the stroke: its place in the chase. */
  readonly order: number;
  /** Index into `strobeTints`. */
  readonly tint: number;
  /** Whether it pops once on its own when born. */
  readonly pops: boolean;
  /** Stroke ms. */
  readonly bornAt: number;
}

/** Strobe lamps on posts along the stroke. */
export function strobeLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Strobe[] {
  const next = seededRandom(stroke.seed);
  const strobes: Strobe[] = [];
  let popped = -Infinity;
  for (const s of resampleStroke(stroke, (q) => 56 + 50 * q.speed)) {
    if (strobes.length >= maxStrobes) break;
    const v = s.speed;
    const p = s.pressure;
    const bornAt = s.time + 50;
    const pops = bornAt - popped >= popGapMs;
    if (pops) popped = bornAt;
    const size = 7 + 3 * p + 2.2 * (1 - v) + next();
    const post = 22 + 16 * (1 - v) + 8 * next();
    const tilt = 0.3 * (next() - 0.5);
    const tint = Math.floor(3 * next());
    strobes.push({ x: s.x, y: s.y, size, post, tilt, order: strobes.length, tint, pops, bornAt });
  }
  return strobes;
}

/** A strobe pop over its travel τ (s): a quick rise over 0.16 s, then a 0.42 s decay, nothing past 1.42 s. */
export function popCurve(tau: number): number {
  if (tau < 0 || tau > 1.42) return 0;
  if (tau <= 0.16) return smoothstep(tau / 0.16);
  return Math.exp(-(tau - 0.16) / 0.42);
}

/** The chase joins in this long after a strobe is born, s. */
export const chaseFromS = 1.5;

/**
 * A strobe's strength at its own time τ (s) and the stroke age (s): its own
 * pop, and from 1.5 s the chase, where strobe k fires 0.75 k s into a cycle
 * of max(2, 0.75 count) s, faded in over its first second.
 */
export function strobeChain(order: number, count: number, pops: boolean, tau: number, age: number, reduced: boolean): number {
  if (reduced) return 0;
  let strength = pops ? popCurve(tau) : 0;
  if (tau > chaseFromS) {
    const cycle = Math.max(2, 0.75 * count);
    const q = (((age - 0.75 * order) % cycle) + cycle) % cycle;
    strength = Math.max(strength, popCurve(q) * Math.min(1, tau - chaseFromS));
  }
  return strength;
}

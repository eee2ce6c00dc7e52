import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, lightTable, popCurve, strokeRandom, wrap, type LightFixture } from './lightScheme';

/** One flash of light: a star of rays with a halo and lens ghosts. */
export interface Flash extends LightFixture {
  /** star size, px */
  readonly size: number;
  /** long rays; as many short ones lie between them */
  readonly rays: number;
  /** radians */
  readonly turn: number;
  /** palette 0 to 2 */
  readonly tint: number;
  /** its index among the flashes */
  readonly order: number;
  /** whether it pops once on its own when born */
  readonly pops: boolean;
  /** radians */
  readonly phase: number;
}

/** Flashes pop on their own at least this far apart, ms. */
export const flashPopGapMs = 600;
/** Re-pops in the chain start this old, s. */
const chainFromS = 2.4;

/** Flashes every 62 + 56v px, at most 24; a one-point stroke is one flash. */
export function flashLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Flash[] {
  const next = strokeRandom(stroke);
  let lastPop = -Infinity;
  return fixturesAlong(
    stroke,
    (s) => 62 + 56 * s.speed,
    lightTable.flash.cap,
    (s, order) => {
      const bornAt = s.time + 40;
      const pops = bornAt - lastPop >= flashPopGapMs;
      if (pops) lastPop = bornAt;
      const size = 8 + 7 * (1 - s.speed) + 5 * s.pressure + 2.5 * next();
      const rays = 2 + Math.floor(3 * next());
      const turn = (Math.PI / 4) * next() - Math.PI / 8;
      const tint = Math.floor(3 * next());
      const phase = 2 * Math.PI * next();
      return { x: s.x, y: s.y, size, rays, turn, tint, order, pops, phase, bornAt };
    },
  );
}

/** The flash's pop: up over 0.16 s, down with a 0.45 s time constant, gone after 1.7 s. */
export const flashPop = (tauS: number): number => popCurve(tauS, 0.16, 0.45, 1.7);

/**
 * `flashChain`: a flash's strength and the travel of its shock ring (s) at
 * its age τ and the stroke age A (both s): its own pop, then from 2.4 s the
 * chained re-pops at 0.6 of a pop, flash k 1.2 k s into a cycle of
 * max(8, 1.2 count) s, reached over a second.
 */
export function flashChain(
  order: number,
  count: number,
  pops: boolean,
  tauS: number,
  ageS: number,
  reduced: boolean,
  out: { strength: number; travel: number } = { strength: 0, travel: 0 },
): { strength: number; travel: number } {
  out.strength = 0;
  out.travel = 0;
  if (reduced) return out;
  let strength = pops ? flashPop(tauS) : 0;
  let travel = tauS;
  if (tauS > chainFromS) {
    const cycle = Math.max(8, 1.2 * count);
    const q = wrap(ageS - 1.2 * order, cycle);
    const chained = flashPop(q) * 0.6 * Math.min(1, tauS - chainFromS);
    if (chained > strength) {
      strength = chained;
      travel = q;
    }
  }
  out.strength = strength;
  out.travel = travel;
  return out;
}

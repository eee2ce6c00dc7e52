import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

/** At most this many stands on one stroke. */
export const maxStands = 14;

export interface Taper {
  /** The candle's height factor, 0.85 to 1.15. */
  readonly wax: number;
  /** The wax drip's extra length, 0 to 0.6 of the candle. */
  readonly drip: number;
  /** Flicker rate, rad/s of the fixture clock. */
  readonly rate: number;
  /** radians */
  readonly phase: number;
}

export interface Stand {
  /** The foot point, world px. */
  readonly x: number;
  readonly y: number;
  /** Full height, px. */
  readonly height: number;
  /** Pairs of arms, 1 to 3. */
  readonly pairs: number;
  /** How far the arms reach, 0.9 to 1.15. */
  readonly sweep: number;
  /** 0 silver, 1 brass. */
  readonly metal: 0 | 1;
  /** 2 pairs + 1: the centre first, then left and right of each pair outward. */
  readonly tapers: readonly Taper[];
  /** Stroke ms. */
  readonly bornAt: number;
}

/** Branched candle stands along the stroke; slow, firm strokes branch more. */
export function candelabraLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Stand[] {
  const next = seededRandom(stroke.seed);
  const stands: Stand[] = [];
  for (const s of resampleStroke(stroke, (q) => 82 + 56 * q.speed)) {
    if (stands.length >= maxStands) break;
    const v = s.speed;
    const p = s.pressure;
    const e = 0.85 + 0.4 * p;
    const pairs = 1 + Math.min(2, Math.floor(1.6 * (1 - v) + 1.4 * p + 0.7 * next()));
    const tapers: Taper[] = [];
    for (let i = 0; i < 2 * pairs + 1; i += 1) {
      tapers.push({ wax: 0.85 + 0.3 * next(), drip: 0.6 * next(), rate: 4 + 3 * next(), phase: 2 * Math.PI * next() });
    }
    const height = (62 + 26 * (1 - v) + 12 * next()) * e;
    const sweep = 0.9 + 0.25 * next();
    const metal = next() < 0.3 ? 1 : 0;
    stands.push({ x: s.x, y: s.y, height, pairs, sweep, metal, tapers, bornAt: s.time + 60 });
  }
  return stands;
}

/** The ring a taper lights in: the centre 0, then each pair outward. */
export const taperRing = (index: number): number => Math.ceil(index / 2);

/** Tapers light from this long after the stand is born, ring by ring this far apart, each over `taperLightMs`, ms. */
export const taperLightFromMs = 340;
export const taperRingGapMs = 150;
export const taperLightMs = 480;

/** Where in its lighting a taper is at the stand's own time τ (ms), 0 to 1 before easing. */
export const taperLighting = (index: number, tau: number): number => Math.min(1, Math.max(0, (tau - taperLightFromMs - taperRingGapMs * taperRing(index)) / taperLightMs));

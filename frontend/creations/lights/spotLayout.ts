import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, isTap, lightTable, polylineAlong, sideOf, strokeRandom, type LightFixture, type PolylinePoint } from './lightScheme';

/** A dust mote drifting in a spot's beam. */
export interface SpotMote {
  /** 0 to 1 of the beam's length */
  readonly along: number;
  /** -0.85 to 0.85 of the beam's half-width */
  readonly across: number;
  /** drift speed factor */
  readonly drift: number;
  /** radians */
  readonly phase: number;
}

/** One spotlight hanging from the rail. */
export interface Spot extends LightFixture {
  /** can size factor */
  readonly size: number;
  /** rest angle of the beam from straight down, radians; its sign is the aim side */
  readonly aim: number;
  /** sweep amplitude, radians */
  readonly sweep: number;
  /** sweep rate, rad/s */
  readonly rate: number;
  /** the beam's half-angle spread, radians */
  readonly spread: number;
  /** beam length, px */
  readonly reach: number;
  /** 0 to 2: warm, cool or pink */
  readonly tint: number;
  /** radians */
  readonly phase: number;
  readonly motes: readonly SpotMote[];
}

export interface SpotLayout {
  readonly rail: readonly PolylinePoint[];
  readonly spots: readonly Spot[];
}

function spotAt(next: () => number, x: number, y: number, p: number, v: number, k: number, bornAt: number): Spot {
  const motes = Array.from({ length: 5 + Math.floor(4 * next()) }, () => {
    const along = next();
    const across = 1.7 * next() - 0.85;
    const drift = 0.4 + 0.8 * next();
    const phase = 2 * Math.PI * next();
    return { along, across, drift, phase };
  });
  const size = 0.85 + 0.5 * p + 0.3 * (1 - v);
  const aim = k * (0.12 + 0.3 * next());
  const sweep = 0.08 + 0.16 * next();
  const rate = 0.25 + 0.25 * next();
  const spread = 0.1 + 0.07 * next();
  const reach = 70 + 70 * (1 - v) + 30 * p + 25 * next();
  const tint = Math.floor(3 * next());
  const phase = 2 * Math.PI * next();
  return { x, y, size, aim, sweep, rate, spread, reach, tint, phase, motes, bornAt };
}

/** A rail along the stroke with spots every 64 + 56v px, at most 24; a tap is a 44 px rail with one spot. */
export function spotLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SpotLayout {
  const next = strokeRandom(stroke);
  const first = stroke.points[0]!;
  if (isTap(stroke, 'spot')) {
    const rail = Array.from({ length: 5 }, (_, i) => ({ x: first.x - 22 + 11 * i, y: first.y - 6, time: first.time + 12 * i }));
    const k = next() < 0.5 ? -1 : 1;
    return { rail, spots: [spotAt(next, first.x, first.y - 6, first.pressure, first.speed, k, first.time + 50)] };
  }
  const rail = polylineAlong(stroke, 8, 360).map((s) => ({ x: s.x, y: s.y, time: s.time }));
  const spots = fixturesAlong(
    stroke,
    (s) => 64 + 56 * s.speed,
    lightTable.spot.cap,
    (s) => spotAt(next, s.x, s.y, s.pressure, s.speed, sideOf(s), s.time + 50),
  );
  return { rail, spots };
}

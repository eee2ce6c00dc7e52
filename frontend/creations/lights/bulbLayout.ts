import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, isTap, lightTable, polylineAlong, strokeRandom, type LightFixture, type PolylinePoint } from './lightScheme';

/** One bulb hanging from the cord on its flex. */
export interface Bulb extends LightFixture {
  /** flex length, px */
  readonly drop: number;
  /** glass radius at full growth, px */
  readonly size: number;
  /** 0 to 1: how warm the light turns */
  readonly warmth: number;
  /** radians */
  readonly sway: number;
  /** radians */
  readonly phase: number;
  /** rad/s */
  readonly rate: number;
}

export interface BulbLayout {
  readonly cord: readonly PolylinePoint[];
  readonly bulbs: readonly Bulb[];
}

function bulbAt(next: () => number, x: number, y: number, p: number, v: number, bornAt: number): Bulb {
  const drop = 6 + 4 * p + 4 * next();
  const size = 5 + 3 * p + 2.2 * (1 - v) + next();
  const warmth = next();
  const sway = 2 * Math.PI * next();
  const phase = 2 * Math.PI * next();
  const rate = 6 + 5 * next();
  return { x, y, drop, size, warmth, sway, phase, rate, bornAt };
}

/** A cord along the stroke with bulbs every 26 + 30v + 6 (1 - p) px, at most 60; a tap is a sagging wire with one bulb. */
export function bulbLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BulbLayout {
  const next = strokeRandom(stroke);
  const first = stroke.points[0]!;
  if (isTap(stroke, 'bulb')) {
    const cord = Array.from({ length: 7 }, (_, k) => {
      const q = k / 3 - 1;
      return { x: first.x + 26 * q, y: first.y - 12 + 7 * (1 - q * q), time: first.time + 10 * k };
    });
    return { cord, bulbs: [bulbAt(next, first.x, first.y - 5, first.pressure, first.speed, first.time + 60)] };
  }
  const cord = polylineAlong(stroke, 8, 360).map((s) => ({ x: s.x, y: s.y, time: s.time }));
  const bulbs = fixturesAlong(
    stroke,
    (s) => 26 + 30 * s.speed + 6 * (1 - s.pressure),
    lightTable.bulb.cap,
    (s) => bulbAt(next, s.x, s.y, s.pressure, s.speed, s.time + 50),
  );
  return { cord, bulbs };
}

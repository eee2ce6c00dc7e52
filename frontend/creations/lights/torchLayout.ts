import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, lightTable, sideOf, strokeRandom, type LightFixture } from './lightScheme';

/** One torch: a stick leaning the way the stroke goes, a wrapped head and its flame. */
export interface Torch extends LightFixture {
  /** stick length, px */
  readonly height: number;
  /** lean of the stick from upright, radians; its sign is the stroke's direction */
  readonly lean: number;
  /** settled flame height, px */
  readonly flame: number;
  /** head size, px */
  readonly bulk: number;
  /** flicker rate, rad/s */
  readonly rate: number;
  /** radians */
  readonly phase: number;
  /** embers rising at once, 1 to 3 */
  readonly embers: number;
}

/** Torches every 50 + 44v px, at most 40; a one-point stroke is one torch. */
export function torchLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Torch[] {
  const next = strokeRandom(stroke);
  return fixturesAlong(
    stroke,
    (s) => 50 + 44 * s.speed,
    lightTable.torch.cap,
    (s) => {
      const e = 0.8 + 0.5 * s.pressure;
      const k = sideOf(s);
      const v = s.speed;
      const height = (46 + 32 * (1 - v) + 14 * next()) * e;
      const lean = k * (0.04 + 0.1 * next());
      const flame = (22 + 14 * (1 - v) + 8 * next()) * e;
      const bulk = (4.2 + 1.1 * next()) * e;
      const rate = 5 + 3 * next();
      const phase = 2 * Math.PI * next();
      const embers = 1 + Math.floor(2 * next() + 1.5 * s.pressure);
      return { x: s.x, y: s.y, height, lean, flame, bulk, rate, phase, embers, bornAt: s.time + 60 };
    },
  );
}

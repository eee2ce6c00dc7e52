import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, lightTable, strokeRandom, type LightFixture } from './lightScheme';

/** One standard lamp: a pole on a round foot under a shade. */
export interface Lamp extends LightFixture {
  /** pole height, px */
  readonly height: number;
  /** the shade's half-width at its rim, px */
  readonly shade: number;
  /** 0 tapered shade, 1 dome, 2 drum */
  readonly style: number;
  /** shade colours 0 to 2 */
  readonly tint: number;
  /** brightness, about 0.55 to 1.05 */
  readonly glow: number;
  /** radians */
  readonly sway: number;
  /** radians */
  readonly phase: number;
}

/** Lamps every 58 + 48v px, at most 30; a one-point stroke is one lamp. */
export function lampLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Lamp[] {
  const next = strokeRandom(stroke);
  return fixturesAlong(
    stroke,
    (s) => 58 + 48 * s.speed,
    lightTable.lamp.cap,
    (s) => {
      const e = 0.8 + 0.45 * s.pressure;
      const v = s.speed;
      const p = s.pressure;
      const height = (52 + 26 * (1 - v) + 12 * next()) * e;
      const shade = (10 + 5 * (1 - v) + 3.5 * next()) * e;
      const style = Math.floor(3 * next());
      const tint = Math.floor(3 * next());
      const glow = 0.6 + 0.25 * p + 0.15 * (1 - v) + 0.1 * (next() - 0.5);
      const sway = 2 * Math.PI * next();
      const phase = 2 * Math.PI * next();
      return { x: s.x, y: s.y, height, shade, style, tint, glow, sway, phase, bornAt: s.time + 60 };
    },
  );
}

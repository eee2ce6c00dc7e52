import type { Stroke } from '../../model/Stroke';
import { fixturesAlong, lightTable, strokeRandom, type LightFixture } from './lightScheme';

/** One oil lamp: a glass font of oil on a brass foot, a burner and a glass chimney round the flame. */
export interface OilLamp extends LightFixture {
  /** unit size u at full growth, px */
  readonly size: number;
  /** the oil level, 0 to 1 of the font */
  readonly oil: number;
  /** chimney height factor, about 0.9 to 1.4 */
  readonly chimney: number;
  /** the handle's side, -1 or +1 */
  readonly hand: number;
  /** oil colour 0 to 2 */
  readonly tint: number;
  /** how much the flame sways and stretches, 0.6 to 1.4 */
  readonly draught: number;
  /** rad/s */
  readonly rate: number;
  /** radians */
  readonly phase: number;
}

/** Oil lamps every 40 + 36v px, at most 32; a one-point stroke is one lamp. */
export function oillampLayout(stroke: Pick<Stroke, 'points' | 'seed'>): OilLamp[] {
  const next = strokeRandom(stroke);
  return fixturesAlong(
    stroke,
    (s) => 40 + 36 * s.speed,
    lightTable.oillamp.cap,
    (s) => {
      const v = s.speed;
      const p = s.pressure;
      const size = 6.5 + 3.5 * p + 3 * (1 - v) + 1.5 * next();
      const oil = 0.38 + 0.22 * p + 0.15 * (1 - v) + 0.12 * next();
      const chimney = 0.9 + 0.3 * next() + 0.2 * (1 - v);
      const hand = next() < 0.5 ? -1 : 1;
      const tint = Math.floor(3 * next());
      const draught = 0.6 + 0.8 * next();
      const rate = 3.5 + 2.5 * next();
      const phase = 2 * Math.PI * next();
      return { x: s.x, y: s.y, size, oil, chimney, hand, tint, draught, rate, phase, bornAt: s.time + 60 };
    },
  );
}

import { seededRandom } from '../../model/seededRandom';
import { headingSide, isSinglePoint, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const aquamarineCap = 100;
/** A needle grows over this, ms. */
export const needleGrowMs = 440;

export interface AquamarineNeedle {
  readonly x: number;
  readonly y: number;
  /** From the vertical, rad. */
  readonly angle: number;
  /** px */
  readonly length: number;
  readonly width: number;
  readonly tone: number;
  readonly rate: number;
  /** A fraction of a cycle. */
  readonly phase: number;
  readonly bornAt: number;
}

/** Slender needles, one or two every 13 to 24 px; a tap is a fan of seven. */
export function aquamarineLayout(stroke: MineralStroke): AquamarineNeedle[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const needles: AquamarineNeedle[] = [];
  for (const s of samplesEvery(stroke, (q) => 13 + 11 * q.speed)) {
    const count = single ? 7 : rnd() < 0.3 ? 2 : 1;
    const d = headingSide(s.angle);
    for (let e = 0; e < count && needles.length < aquamarineCap; e += 1) {
      const x = single ? s.x + (e - 3) * 3.4 : s.x + (rnd() - 0.5) * 4;
      const y = s.y + (rnd() - 0.5) * 2;
      const angle = d * (0.2 + 0.35 * rnd()) + (rnd() - 0.5) * 0.22 + (single ? (e - 3) * 0.09 : 0);
      const length = (30 + 28 * (1 - s.speed) + 20 * rnd()) * (0.8 + 0.5 * s.pressure);
      const width = 2.8 + 2.2 * rnd() + 1.2 * s.pressure;
      const tone = toneOf(rnd);
      const rate = 0.12 + 0.12 * rnd();
      const phase = rnd();
      needles.push({ x, y, angle, length, width, tone, rate, phase, bornAt: s.time + 50 + 40 * e });
    }
  }
  return needles;
}

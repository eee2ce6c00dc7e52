import { seededRandom } from '../../model/seededRandom';
import { samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const topazCap = 60;
/** A prism grows over this, ms. */
export const prismGrowMs = 520;

export interface TopazPrism {
  readonly x: number;
  readonly y: number;
  /** From the vertical, rad. */
  readonly angle: number;
  /** px */
  readonly length: number;
  /** px */
  readonly width: number;
  /** 0 golden, 1 pink, 2 blue. */
  readonly tone: number;
  /** Its place in the fan, 0 first. */
  readonly rank: number;
  readonly rate: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Fans of terminated prisms; one fan shares a colour except where a prism draws its own. */
export function topazLayout(stroke: MineralStroke): TopazPrism[] {
  const rnd = seededRandom(stroke.seed);
  const prisms: TopazPrism[] = [];
  for (const s of samplesEvery(stroke, (q) => 62 + 50 * q.speed)) {
    if (prisms.length >= topazCap) break;
    const count = 3 + Math.min(2, Math.floor(1.4 * (1 - s.speed) + 1.4 * s.pressure + 0.6 * rnd()));
    const b = Math.cos(s.angle) >= 0 ? 0.12 : -0.12;
    const group = toneOf(rnd);
    const f = 0.85 + 0.4 * s.pressure;
    for (let j = 0; j < count && prisms.length < topazCap; j += 1) {
      const main = j === count - 1;
      const l = main ? 0 : (j % 2 === 1 ? 1 : -1) * (1 + Math.floor(j / 2));
      const angle = b + l * (0.34 + 0.12 * rnd()) + (rnd() - 0.5) * 0.08;
      const length = (main ? 1 : 0.62 + 0.22 * rnd()) * (26 + 20 * (1 - s.speed) + 8 * rnd()) * f;
      const width = (main ? 7.5 : 5.5 + 1.5 * rnd()) * (0.85 + 0.4 * s.pressure);
      const tone = rnd() < 0.12 ? toneOf(rnd) : group;
      const rate = 0.12 + 0.1 * rnd();
      const phase = 2 * Math.PI * rnd();
      prisms.push({ x: s.x + 3 * l, y: s.y, angle, length, width, tone, rank: j, rate, phase, bornAt: s.time + 60 + 55 * j });
    }
  }
  return prisms;
}

import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const sapphireCap = 60;
/** A dome grows over this, ms. */
export const domeGrowMs = 420;
/** Where the domes of a heap sit, in dome sizes. */
const heap = [
  [0, 0],
  [-1.05, 0.06],
  [1.02, 0.02],
  [-0.5, -0.82],
  [0.52, -0.8],
] as const;

export interface SapphireDome {
  readonly x: number;
  readonly y: number;
  /** px */
  readonly rx: number;
  readonly ry: number;
  readonly tone: number;
  /** Turn of the star, rad. */
  readonly turn: number;
  readonly rate: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Heaps of domed cabochons, each heap's domes born 110 ms apart. */
export function sapphireLayout(stroke: MineralStroke): SapphireDome[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const domes: SapphireDome[] = [];
  for (const s of samplesEvery(stroke, (q) => 34 + 30 * q.speed)) {
    const count = single ? 3 : 1 + Math.min(4, Math.floor(1.6 * (1 - s.speed) + 1.9 * s.pressure + 1.3 * rnd()));
    const a = 8 + 4 * s.pressure + 3 * (1 - s.speed) + 2 * rnd();
    for (let k = 0; k < count && domes.length < sapphireCap; k += 1) {
      const [ox, oy] = heap[k]!;
      const size = a * (1 - 0.08 * k) * (0.92 + 0.16 * rnd());
      const x = s.x + 1.7 * size * ox + (rnd() - 0.5) * 1.5;
      const y = s.y + 1.7 * size * oy;
      const ry = size * (0.66 + 0.1 * rnd());
      const tone = toneOf(rnd);
      const turn = (rnd() * Math.PI) / 3;
      const rate = 0.35 + 0.35 * rnd();
      const phase = 2 * Math.PI * rnd();
      domes.push({ x, y, rx: size, ry, tone, turn, rate, phase, bornAt: s.time + 60 + 110 * k });
    }
  }
  return domes;
}

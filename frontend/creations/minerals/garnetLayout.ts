import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const garnetCap = 190;
/** A grain grows over this, ms. */
export const grainGrowMs = 340;
/** The golden angle, rad. */
const goldenAngle = 2.399963;

export interface GarnetGrain {
  readonly x: number;
  readonly y: number;
  /** px */
  readonly r: number;
  readonly turn: number;
  readonly tone: number;
  /** The sample the grain belongs to. */
  readonly cluster: number;
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Clusters of faceted grains on a sunflower spiral. */
export function garnetLayout(stroke: MineralStroke): GarnetGrain[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const grains: GarnetGrain[] = [];
  samplesEvery(stroke, (q) => 44 + 24 * q.speed).forEach((s, i) => {
    if (grains.length >= garnetCap) return;
    const count = single ? 8 : Math.min(8, 4 + Math.floor(2.5 * (1 - s.speed) + 2.5 * s.pressure + 1.5 * rnd()));
    const o = 4.2 + 1.8 * s.pressure + 1.2 * (1 - s.speed) + 0.8 * rnd();
    const c = (rnd() * Math.PI) / 3;
    const a0 = tau * rnd();
    for (let e = 0; e < count && grains.length < garnetCap; e += 1) {
      const distance = Math.sqrt(e) * 1.6 * o;
      const angle = a0 + goldenAngle * e;
      const r = o * (1 - Math.min(0.35, 0.04 * e)) * (0.9 + 0.2 * rnd());
      const x = s.x + Math.cos(angle) * distance + (rnd() - 0.5) * 1.2;
      const y = s.y + Math.sin(angle) * distance * 0.72 + (rnd() - 0.5) * 1.2 - 0.35 * (count - e);
      const turn = c + (rnd() - 0.5) * 0.35;
      const tone = toneOf(rnd);
      const phase = tau * rnd();
      const rate = 0.6 + 0.6 * rnd();
      grains.push({ x, y, r, turn, tone, cluster: i, phase, rate, bornAt: s.time + 60 + 45 * e });
    }
  });
  return grains;
}

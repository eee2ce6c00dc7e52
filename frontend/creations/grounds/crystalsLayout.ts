import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { latest, tau, type GroundStroke } from './groundScheme';

/** Shards grow over this long, ms. */
export const shardGrowMs = 600;
/** Long strokes stop adding shards here, so they stay fast. */
export const shardCap = 320;

/** One crystal shard: its base at (x, y) px, pointing along `angle` rad. */
export interface Shard {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  /** px */
  readonly length: number;
  /** px */
  readonly width: number;
  /** 0, 1 or 2 */
  readonly tone: number;
  /** rad */
  readonly phase: number;
  /** ms */
  readonly born: number;
}

export interface CrystalsLayout {
  readonly shards: readonly Shard[];
  readonly settlesAt: number;
}

export function crystalsLayout(stroke: GroundStroke): CrystalsLayout {
  const rnd = seededRandom(stroke.seed);
  const shards: Shard[] = [];
  for (const a of resampleStroke(stroke, (s) => 26 + 22 * s.speed)) {
    const count = 2 + Math.floor(3 * rnd()) + (a.pressure > 0.65 ? 1 : 0);
    for (let i = 0; i < count && shards.length < shardCap; i += 1) {
      const x = a.x + (rnd() - 0.5) * 8;
      const angle = -Math.PI / 2 + (i - (count - 1) / 2) * 0.38 + (rnd() - 0.5) * 0.3;
      const length = (15 + 20 * (1 - a.speed) + 18 * rnd()) * (0.7 + 0.7 * a.pressure);
      const width = 5 + 4 * rnd();
      const tone = Math.floor(3 * rnd());
      const phase = tau * rnd();
      shards.push({ x, y: a.y, angle, length, width, tone, phase, born: a.time + 60 + 40 * i });
    }
  }
  return { shards, settlesAt: latest(shards.map((s) => s.born)) + shardGrowMs };
}

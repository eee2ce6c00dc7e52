import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const obsidianCap = 106;
export const shardGrowMs = 280;

/** A glass shard from its base (x, y) px at angle rad; length px; width, widest fractions of its length. */
export interface Shard {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly widest: number;
  /** Sideways curve of its middle, px. */
  readonly bend: number;
  /** Where the ridge splits the shard across, -0.25 to 0.25. */
  readonly ridge: number;
  readonly tone: number;
  /** s */
  readonly flash: number;
  readonly index: number;
  readonly born: number;
}

/** A small dark splinter lying near a sample: size px, angle rad. */
export interface Splinter {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly angle: number;
  readonly born: number;
}

export interface ObsidianLayout {
  readonly shards: readonly Shard[];
  readonly splinters: readonly Splinter[];
  readonly settlesAt: number;
}

export function obsidianLayout(stroke: GroundStroke): ObsidianLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 15 + 10 * s.pressure + 4 * (1 - clamp(s.speed)));
  const shards: Shard[] = [];
  const splinters: Splinter[] = [];
  const tap = samples.length < 2;
  for (const s of samples) {
    if (shards.length >= obsidianCap) break;
    const q = Array.from({ length: 6 }, rnd);
    const v = clamp(s.speed);
    const base = 14 + 26 * s.pressure + 12 * (1 - v);
    const n = tap ? 5 : 2 + (s.pressure > 0.45 ? 1 : 0) + (q[0]! < 0.4 ? 1 : 0);
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    for (let i = 0; i < n && shards.length < obsidianCap; i += 1) {
      const that = tap ? -0.78 + (1.56 * i) / (n - 1) : i / (n - 1) - 0.5;
      const angle = -Math.PI / 2 + that * (0.35 + 0.5 * v) * 2 + (q[1]! - 0.5) * 0.2;
      const length = base * (1 - 0.7 * Math.min(0.5, Math.abs(that))) * (0.75 + 0.5 * rnd());
      shards.push({
        x: s.x + nx * that * 10,
        y: s.y + ny * that * 5,
        angle,
        length,
        width: 0.2 + 0.12 * rnd(),
        widest: 0.5 + 0.2 * rnd(),
        bend: (rnd() - 0.5) * 0.22 * length,
        ridge: (rnd() - 0.5) * 0.5,
        tone: Math.floor(3 * rnd()),
        flash: 4 + 6 * rnd(),
        index: shards.length,
        born: s.time + 20 + 45 * i,
      });
    }
    if (q[2]! < 0.6) splinters.push({ x: s.x + (q[3]! - 0.5) * 16, y: s.y + 2 + (q[4]! - 0.5) * 6, size: 1.5 + 2 * q[5]!, angle: tau * q[5]!, born: s.time + 60 });
  }
  return { shards: [...shards].sort((a, b) => a.y - b.y), splinters, settlesAt: latest(shards.map((s) => s.born)) + shardGrowMs };
}

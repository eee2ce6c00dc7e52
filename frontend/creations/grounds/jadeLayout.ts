import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const jadeCap = 70;
export const jadeGrowMs = 520;

/** A polished stone at (x, y) px: kind 0 pebble, 1 disc with a hole, 2 cabochon; hole a fraction of the radius. */
export interface JadeStone {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly kind: 0 | 1 | 2;
  readonly hole: number;
  readonly factors: readonly number[];
  readonly tone: number;
  /** Cloudy inclusions and dark flecks: x, y (and radius) in stone radii. */
  readonly inclusions: readonly (readonly [number, number, number])[];
  readonly flecks: readonly (readonly [number, number])[];
  /** s */
  readonly glow: number;
  readonly phase: number;
  /** Px along the stroke; a later stone's stripe sweeps later. */
  readonly along: number;
  readonly born: number;
}

export interface JadeLayout {
  readonly stones: readonly JadeStone[];
  readonly settlesAt: number;
}

/** A point in stone radii kept clear of a disc's hole. */
function clearOfHole(x: number, y: number, kind: number, hole: number): [number, number] {
  const d = Math.hypot(x, y);
  if (kind !== 1 || d >= hole + 0.12) return [x, y];
  const k = (hole + 0.12 + 0.2 * (1 - hole)) / Math.max(d, 0.01);
  return [x * k, y * k];
}

export function jadeLayout(stroke: GroundStroke): JadeLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 17 + 9 * s.pressure + 3 * (1 - clamp(s.speed)));
  const stones: JadeStone[] = [];
  const stone = (x: number, y: number, radius: number, kind: 0 | 1 | 2, along: number, born: number): JadeStone => {
    const hole = kind === 1 ? 0.28 + 0.1 * rnd() : 0;
    const factors = Array.from({ length: 10 }, () => (kind === 2 ? 0.97 + 0.06 * rnd() : 0.9 + 0.2 * rnd()));
    const tone = rnd() < 0.12 ? 3 : rnd() < 0.22 ? 2 : Math.floor(2 * rnd());
    const inclusions = Array.from(
      { length: 3 + Math.floor(2 * rnd()) },
      () => [...clearOfHole((rnd() - 0.5) * 1.1, (rnd() - 0.5) * 0.9, kind, hole), 0.12 + 0.15 * rnd()] as const,
    );
    const flecks = Array.from({ length: 2 }, () => clearOfHole((rnd() - 0.5) * 1.2, (rnd() - 0.5) * 1, kind, hole));
    return { x, y, radius: kind === 1 ? radius * 1.15 : radius, kind, hole, factors, tone, inclusions, flecks, glow: 5 + 4 * rnd(), phase: tau * rnd(), along, born };
  };
  if (samples.length < 2) {
    const s = samples[0]!;
    const r = 9 + 5 * s.pressure;
    stones.push(stone(s.x, s.y, r, 0, 0, s.time), stone(s.x + 1.9 * r, s.y + 3, 0.9 * r, 1, 20, s.time + 160));
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (stones.length >= jadeCap) break;
    const q = Array.from({ length: 4 }, rnd);
    const v = clamp(s.speed);
    const across = (q[1]! - 0.5) * (3 + 14 * v);
    const kind = q[2]! < 0.14 ? 1 : q[2]! < 0.5 ? 2 : 0;
    stones.push(stone(s.x - Math.sin(s.angle) * across, s.y + Math.cos(s.angle) * across, 5.5 + 7 * s.pressure + 3 * (1 - v) + 2 * q[0]!, kind, s.distance, s.time));
  }
  stones.sort((a, b) => a.y - b.y);
  return { stones, settlesAt: latest(stones.map((s) => s.born)) + jadeGrowMs };
}

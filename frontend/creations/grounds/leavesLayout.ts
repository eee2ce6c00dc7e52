import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const leavesCap = 320;

/** Colour indexes of each season, green to brown. */
const seasons = [
  [0, 0, 1],
  [0, 1, 1, 0],
  [1, 2, 3, 2, 5],
  [2, 3, 4, 4, 3, 5],
] as const;

/** A leaf that flutters down from (fromX, fromY) to rest at (x, y) px; gust period s, 0 for none. */
export interface Leaf {
  readonly fromX: number;
  readonly fromY: number;
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  readonly shape: number;
  readonly tone: number;
  readonly spin: number;
  readonly sway: number;
  readonly flips: number;
  readonly fall: number;
  readonly gust: number;
  readonly phase: number;
  readonly born: number;
}

export interface LeavesLayout {
  readonly phase: number;
  readonly season: number;
  readonly items: readonly Leaf[];
  readonly settlesAt: number;
}

/** A leaf from its ten numbers, resting at (x + dx, y + dy) below a fall of h px. */
function leaf(l: readonly number[], season: number, x: number, y: number, dx: number, dy: number, h: number, size: number, born: number): Leaf {
  const tones = seasons[season]!;
  return {
    fromX: x + (l[0]! - 0.5) * 14,
    fromY: y - h,
    x: x + dx,
    y: y + dy,
    angle: tau * l[1]!,
    size,
    shape: Math.floor(4 * l[2]!),
    tone: tones[Math.floor(l[3]! * tones.length)]!,
    spin: (l[4]! - 0.5) * 9,
    sway: 8 + 16 * l[5]!,
    flips: 1 + Math.floor(3 * l[6]!),
    fall: 700 + 9 * h + 500 * l[7]!,
    gust: l[8]! < 0.35 ? 6 + 9 * l[9]! : 0,
    phase: tau * l[9]!,
    born,
  };
}

export function leavesLayout(stroke: GroundStroke): LeavesLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const season = Math.floor(4 * rnd());
  const samples = samplesEvery(stroke, (s) => 9 + 18 * s.speed);
  const items: Leaf[] = [];
  if (samples.length < 2) {
    const s = samples[0]!;
    const count = 6 + Math.floor(4 * rnd());
    for (let k = 0; k < count; k += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const a = phase + 2.4 * k;
      const d = 6 + 20 * l[0]!;
      items.push(leaf(l, season, s.x, s.y, Math.cos(a) * d, 0.5 * Math.sin(a) * d, 34 + 26 * l[3]!, 6 + 4 * s.pressure + 3 * l[1]!, s.time + 90 * k + 60 * l[2]!));
    }
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (items.length >= leavesCap) break;
    const q = Array.from({ length: 4 }, rnd);
    const v = clamp(s.speed);
    const count = Math.floor(0.8 + 1.7 * s.pressure + 0.7 * (1 - v) + q[0]!);
    const spread = 6 + 26 * s.speed + 4 * s.pressure;
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    for (let i = 0; i < count && items.length < leavesCap; i += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const across = (l[0]! + q[1]! - 1) * spread;
      const along = (l[1]! - 0.5) * 12;
      const size = 4.5 + 4.5 * s.pressure + 2 * (1 - v) + 2.5 * l[2]!;
      items.push(leaf(l, season, s.x, s.y, nx * across + ny * along, 0.6 * ny * across - nx * along, 26 + 36 * l[4]!, size, s.time + 140 * l[3]!));
    }
  }
  items.sort((a, b) => a.y - b.y);
  return { phase, season, items, settlesAt: latest(items.map((l) => l.born + l.fall)) };
}

import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, type GroundStroke } from './groundScheme';

export const mushroomCap = 90;

/** 0 spotted toadstool, 1 brown cap, 2 bell cap, 3 parasol, 4 tall pink. */
export type MushroomKind = 0 | 1 | 2 | 3 | 4;

/** A mushroom at its foot (x, y) px: cap radius and height, stem height and half-width px; grow ms; spore period s, 0 for none. */
export interface Mushroom {
  readonly x: number;
  readonly y: number;
  readonly kind: MushroomKind;
  readonly capRadius: number;
  readonly capHeight: number;
  readonly height: number;
  readonly stem: number;
  readonly lean: number;
  readonly grow: number;
  readonly spores: number;
  readonly phase: number;
  /** White spots of a toadstool: x, y in cap radii, radius fraction. */
  readonly spots: readonly (readonly [number, number, number])[];
  readonly small: boolean;
  readonly born: number;
}

export interface MushroomsLayout {
  readonly phase: number;
  readonly mushrooms: readonly Mushroom[];
  readonly settlesAt: number;
}

const weights = [0.28, 0.26, 0.14, 0.16, 0.16];

export function mushroomKind(m: number): MushroomKind {
  let sum = 0;
  for (let k = 0; k < weights.length; k += 1) {
    sum += weights[k]!;
    if (m < sum) return k as MushroomKind;
  }
  return 4;
}

/** The fractional part of a fixed hash, 0 to 1. */
function spotHash(m8: number, k: number): number {
  const v = Math.sin((1000 * m8 + 12.9898 * k) * 78.233) * 43758.5453;
  return v - Math.floor(v);
}

function mushroom(m: readonly number[], x: number, y: number, size: number, small: boolean, born: number): Mushroom {
  const kind = mushroomKind(m[0]!);
  const capRadius = size * (kind === 1 || kind === 3 ? 1.15 : kind === 4 ? 0.9 : 1) * (0.85 + 0.3 * m[1]!);
  return {
    x,
    y,
    kind,
    capRadius,
    capHeight: capRadius * (kind === 3 ? 0.8 : kind === 4 ? 0.55 : kind === 2 ? 0.85 : 0.72),
    height: size * (kind === 4 ? 2.1 : kind === 3 ? 1.15 : kind === 1 ? 1.1 : 1.55) * (0.8 + 0.4 * m[2]!),
    stem: size * 0.17 * (kind === 4 ? 0.55 : kind === 1 ? 1.25 : 1) * (0.85 + 0.3 * m[3]!),
    lean: (m[4]! - 0.5) * 0.9,
    grow: 500 + 18 * size + 250 * m[6]!,
    spores: small ? 0 : 6 + 6 * m[7]!,
    phase: 12 * m[8]!,
    spots:
      kind === 0
        ? Array.from({ length: 5 }, (_, k) => [(spotHash(m[8]!, k) - 0.5) * 1.3, -0.25 - 0.5 * spotHash(m[8]!, k + 5), 0.1 + 0.06 * spotHash(m[8]!, k + 10)] as const)
        : [],
    small,
    born,
  };
}

export function mushroomsLayout(stroke: GroundStroke): MushroomsLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * rnd();
  const samples = samplesEvery(stroke, (s) => 15 + 30 * s.speed);
  const mushrooms: Mushroom[] = [];
  let main = 0;
  if (samples.length < 2) {
    const s = samples[0]!;
    const size = 9 + 7 * s.pressure;
    const [a, b, c] = [0, 1, 2].map(() => Array.from({ length: 9 }, rnd));
    mushrooms.push(
      mushroom(a!, s.x, s.y, size, false, s.time),
      mushroom(b!, s.x - 1.1 * size, s.y + 1, 0.55 * size, true, s.time + 160),
      mushroom(c!, s.x + 1.2 * size, s.y + 2, 0.45 * size, true, s.time + 280),
    );
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (main >= mushroomCap) break;
    const m = Array.from({ length: 9 }, rnd);
    const a = Array.from({ length: 9 }, rnd);
    const b = Array.from({ length: 9 }, rnd);
    const o = Array.from({ length: 4 }, rnd);
    const v = clamp(s.speed);
    const size = 5.5 + 7 * s.pressure + 4 * (1 - v);
    const across = (o[0]! - 0.5) * 14;
    const x = s.x - Math.sin(s.angle) * across;
    const y = s.y + 0.5 * Math.cos(s.angle) * across;
    mushrooms.push(mushroom(m, x, y, size, false, s.time + 30));
    main += 1;
    const c = 0.6 * (1 - v) + 0.5 * s.pressure;
    if (c > 0.55 && o[1]! < c) mushrooms.push(mushroom(a, x + size * (1.3 + 0.6 * o[2]!), y + 2, 0.5 * size, true, s.time + 190));
    if (c > 0.8 && o[3]! < c - 0.3) mushrooms.push(mushroom(b, x - 1.2 * size, y + 1, 0.42 * size, true, s.time + 300));
  }
  mushrooms.sort((p, q) => p.y - q.y);
  return { phase, mushrooms, settlesAt: latest(mushrooms.map((m) => m.born + m.grow)) };
}

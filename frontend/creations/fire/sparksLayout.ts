import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const speckCap = 40;
/** Reduced motion shows at most this many sparks. */
export const stillSparkCap = 240;

export interface FlyingSpark {
  /** Where it is thrown from, world px. */
  readonly x: number;
  readonly y: number;
  /** Direction of its throw, rad; speed px/s. */
  readonly angle: number;
  readonly speed: number;
  readonly big: boolean;
  /** Flight time, ms. */
  readonly life: number;
  readonly radius: number;
  readonly tail: number;
  readonly spin: number;
  readonly bornAt: number;
}

export interface Flash {
  readonly x: number;
  readonly y: number;
  readonly strength: number;
  readonly bornAt: number;
}

export interface Speck {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly phase: number;
  /** When it starts glowing on the ground, ms. */
  readonly bornAt: number;
}

export interface SparksLayout {
  readonly sparks: readonly FlyingSpark[];
  readonly flashes: readonly Flash[];
  readonly specks: readonly Speck[];
}

/** Blends angle a toward b by k, the short way round. */
function towards(a: number, b: number, k: number): number {
  const d = Math.atan2(Math.sin(b - a), Math.cos(b - a));
  return a + d * k;
}

export function sparksLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SparksLayout {
  const rand = seededRandom(stroke.seed);
  const stretch = Math.max(1, strokeLength(stroke) / 3000);
  const samples = resampleStroke(stroke, (s) => (10 + 14 * s.speed) * stretch);
  const sparks: FlyingSpark[] = [];
  const flashes: Flash[] = [];
  const specks: Speck[] = [];
  samples.forEach((s, i) => {
    const first = i === 0;
    const p = s.pressure;
    const slow = 1 - s.speed;
    const count = first ? 9 + Math.floor(5 * p) : 1 + Math.floor(1.8 * slow + 1.2 * p + 0.9 * rand());
    for (let k = 0; k < count; k += 1) {
      const spread = first ? 1.6 : 1.45;
      const up = -Math.PI / 2 + (rand() * 2 - 1) * spread;
      const angle = first ? up : towards(up, s.angle, 0.55 * s.speed);
      const speed = 95 + 210 * s.speed + 90 * rand() + (first ? 60 : 0);
      const big = rand() < 0.08 + 0.07 * p + (first ? 0.12 : 0);
      const life = (900 + 900 * slow + 400 * p + 500 * rand()) * (big ? 1.25 : 1);
      const radius = (1.7 + rand()) * (0.75 + 0.6 * p) * (1.15 - 0.35 * s.speed) * (big ? 1.7 : 1) * (first ? 1.2 : 1);
      const tail = (18 + 14 * rand()) * (0.8 + 0.5 * s.speed) * (big ? 0.6 : 1);
      const spin = (rand() - 0.5) * 14;
      sparks.push({ x: s.x, y: s.y, angle, speed, big, life, radius, tail, spin, bornAt: s.time + 20 + 60 * rand() });
    }
    flashes.push({ x: s.x, y: s.y, strength: Math.min(1.4, Math.max(0, 0.7 + 0.5 * p + (first ? 0.4 : 0))), bornAt: s.time });
    const speckCount = first ? 3 : rand() < 0.06 + 0.04 * p ? 1 : 0;
    for (let k = 0; k < speckCount && specks.length < speckCap; k += 1) {
      specks.push({ x: s.x + (rand() - 0.5) * 16, y: s.y + (rand() - 0.5) * 6, size: 1 + rand(), phase: 2 * Math.PI * rand(), bornAt: s.time + 700 + 900 * rand() });
    }
  });
  return { sparks, flashes, specks };
}

import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';

export interface Crumb {
  /** px it hops sideways */
  readonly dx: number;
  readonly r: number;
  readonly hop: number;
  readonly shade: number;
}

export interface Sprout {
  readonly x: number;
  readonly y: number;
  readonly lean: number;
  readonly height: number;
  /** seed-leaf length, px */
  readonly size: number;
  /** 0 to 1: how far along the seedling is */
  readonly stage: number;
  readonly shade: number;
  readonly blush: boolean;
  readonly husk: boolean;
  readonly phase: number;
  readonly crumbs: readonly Crumb[];
  readonly bornAt: number;
  readonly riseMs: number;
}

export interface SproutsLayout {
  readonly sprouts: readonly Sprout[];
  readonly phase: number;
}

export const sproutCap = 170;

function sprout(next: () => number, s: StrokeSample, x: number, y: number, c: number, tap: boolean, lag: number): Sprout {
  const q = 1 - s.speed;
  const p = s.pressure;
  const a = tap ? 0.6 + 0.35 * next() : clamp(0.12 + 0.62 * next() + 0.3 * (p - 0.5) + 0.16 * q);
  const o = (0.78 + 0.44 * p) * c;
  const crumbs: Crumb[] = [];
  const n = 3 + Math.floor(3 * next());
  for (let j = 0; j < n; j += 1) {
    const side = j % 2 === 1 ? 1 : -1;
    crumbs.push({ dx: side * (2.5 + 4.5 * next() + 0.9 * j), r: 0.7 + 0.9 * next(), hop: 3 + 5 * next(), shade: Math.floor(3 * next()) });
  }
  const lean = 2.5 * Math.cos(s.angle) + 9 * (next() - 0.5);
  const height = (10 + 13 * a + 6 * q + 4 * next()) * o;
  const size = (3 + 1.9 * a + 0.6 * next()) * o;
  const shade = Math.floor(4 * next());
  const blush = next() < 0.17;
  const husk = next() < 0.55 && a < 0.5;
  return { x, y, lean, height, size, stage: a, shade, blush, husk, phase: 2 * Math.PI * next(), crumbs, bornAt: s.time + 60 + lag, riseMs: 640 + 260 * next() };
}

/** Seedlings every (12 + 32v - 6p)(1 + d/500) px, sometimes with a companion; a tap is one at 1.15 x. */
export function sproutsLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SproutsLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const samples = resampleStroke(stroke, (s) => (12 + 32 * s.speed - 6 * s.pressure) * (1 + s.distance / 500));
  const sprouts: Sprout[] = [];
  const first = samples[0];
  if (!first) return { sprouts, phase };
  if (samples.length === 1 || stroke.points.length === 1) {
    sprouts.push(sprout(next, first, first.x, first.y, 1.15, true, 0));
    return { sprouts, phase };
  }
  for (const s of samples) {
    if (sprouts.length >= sproutCap) break;
    const q = 1 - s.speed;
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    const across = (next() - 0.5) * (5 + 8 * q * s.pressure);
    sprouts.push(sprout(next, s, s.x + nx * across, s.y + ny * across, 1, false, 0));
    if (q * s.pressure > 0.22 && next() < 0.45 && sprouts.length < sproutCap) {
      const side = next() < 0.5 ? -1 : 1;
      const off = side * (6 + 5 * next());
      sprouts.push(sprout(next, s, s.x + nx * off, s.y + ny * off + 2, 0.72, false, 90));
    }
  }
  return { sprouts, phase };
}

import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { wrap } from './script';

export interface Snail {
  readonly start: number;
  readonly direction: number;
  /** px/s before the stroke's speed and the ground's wetness. */
  readonly pace: number;
  readonly size: number;
  readonly shell: number;
  readonly turns: number;
  readonly hideEvery: number;
  readonly hideFor: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Up to three snails that crawl to and fro along the stroke. */
export function snailLayout(stroke: Stroke): Snail[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(3, 1 + Math.floor(L / 170));
  const snails: Snail[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 86028121);
    const [a, b, c, d, e, f, g, h] = Array.from({ length: 8 }, r) as [number, number, number, number, number, number, number, number];
    const start = Math.min(L, 170 * i + 6);
    snails.push({
      start,
      direction: i % 2 === 0 || h < 0.5 ? 1 : -1,
      pace: 8 + 5 * a,
      size: (7.5 + 3 * b) * (0.85 + 0.4 * p),
      shell: Math.floor(3 * c),
      turns: 2.4 + 0.8 * d,
      hideEvery: 16 + 10 * e,
      hideFor: 3 + 2.5 * f,
      phase: 2 * Math.PI * g,
      bornAt: pointAtDistance(stroke, start).time + 140 + 60 * i,
    });
  }
  return snails;
}

/** Seconds to withdraw into the shell, and again to come out. */
export const withdrawSeconds = 0.7;

/**
 * The seconds a snail stays hidden at wetness m: far longer on dry ground,
 * and never less than it takes to withdraw and come out.
 */
export function hideSeconds(snail: Pick<Snail, 'hideFor'>, m: number): number {
  const dry = 1 - clamp(1.6 * m);
  return Math.max(2 * withdrawSeconds, snail.hideFor * (0.15 + 1.2 * dry));
}

/** How far the snail is withdrawn at own-clock second s: 0 out, 1 inside. */
export function hideAt(snail: Pick<Snail, 'hideFor' | 'hideEvery' | 'phase'>, s: number, m: number): number {
  const q = wrap(s + 3 * snail.phase, snail.hideEvery);
  const inside = hideSeconds(snail, m);
  if (q < withdrawSeconds) return q / withdrawSeconds;
  if (q < inside - withdrawSeconds) return 1;
  if (q < inside) return (inside - q) / withdrawSeconds;
  return 0;
}

/** The crawl speed, px/s, where the stroke was painted at `speed` and the ground is m wet. */
export function crawlSpeed(snail: Pick<Snail, 'pace'>, speed: number, m: number, hide: number): number {
  return snail.pace * (0.5 + 0.9 * speed) * (0.45 + 0.75 * clamp(1.5 * m)) * (1 - hide);
}

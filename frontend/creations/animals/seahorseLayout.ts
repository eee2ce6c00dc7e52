import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans, timeAtDistance } from './motion';

export interface Seahorse {
  /** Stroke distance it holds on at, px. */
  readonly anchor: number;
  /** Index of its partner, or -1. */
  readonly partner: number;
  readonly side: number;
  readonly size: number;
  readonly coat: number;
  /** Seconds between bubble bursts. */
  readonly bubbles: number;
  readonly phase: number;
  readonly sway: number;
  readonly bornAt: number;
}

export interface Blade {
  readonly at: number;
  readonly side: number;
  readonly length: number;
  readonly phase: number;
}

export interface SeahorseLayout {
  readonly seahorses: readonly Seahorse[];
  readonly blades: readonly Blade[];
}

/** Up to six seahorses in pairs on a sea-grass strand, one more every 75 px. */
export function seahorseLayout(stroke: Stroke): SeahorseLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const n = Math.min(6, 1 + Math.floor(L / 75));
  const seahorses: Seahorse[] = [];
  for (let i = 0; i < n; i += 1) {
    const k = Math.floor(i / 2);
    const second = i % 2 === 1;
    const r = seededRandom(stroke.seed + 104729 * i);
    const [a, b, c, d] = [r(), r(), r(), r()] as const;
    const pair = seededRandom(stroke.seed + 7919 * k + 13);
    const [u, w] = [pair(), pair()] as const;
    const anchor = Math.min(L, 18 + 150 * k + 30 * a + (second ? 30 : 0));
    const partner = second ? i - 1 : i + 1 < n ? i + 1 : -1;
    seahorses.push({
      anchor,
      partner,
      side: second ? -1 : 1,
      size: (6.5 + 3 * b) * (0.8 + 0.5 * p),
      coat: Math.floor(4 * c),
      bubbles: 6 + 5 * d,
      phase: 2 * Math.PI * u,
      sway: 0.7 + 0.35 * w,
      bornAt: timeAtDistance(stroke, anchor) + 140,
    });
  }
  const r = seededRandom((stroke.seed ^ 31249) >>> 0);
  const blades: Blade[] = [];
  for (let at = 12; at < L; at += 20) blades.push({ at, side: r() < 0.5 ? -1 : 1, length: 9 + 8 * r(), phase: 2 * Math.PI * r() });
  return { seahorses, blades };
}

import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { wrap } from './script';

export interface Fish {
  /** Stroke distance at its clock's start, px. */
  readonly start: number;
  /** +1 towards the stroke's end at first, -1 back. */
  readonly direction: number;
  /** px/s. */
  readonly pace: number;
  readonly size: number;
  readonly coat: number;
  /** Tail wag, rad/s. */
  readonly wag: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Up to six fish, one more every 150 px, swimming to and fro. */
export function fishLayout(stroke: Stroke): Fish[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const n = Math.min(6, 1 + Math.floor(L / 150));
  const r = seededRandom(stroke.seed);
  const out: Fish[] = [];
  for (let i = 0; i < n; i += 1) {
    const [a, b, c, d, e, f, g] = [r(), r(), r(), r(), r(), r(), r()] as const;
    out.push({
      start: (L * (i + 0.6 * a)) / n,
      direction: b < 0.5 ? -1 : 1,
      pace: 24 + 26 * c,
      size: (7 + 5 * d) * (0.8 + 0.5 * p),
      coat: Math.floor(3 * e),
      wag: 5 + 3 * f,
      phase: 2 * Math.PI * g,
      bornAt: stroke.points[Math.floor((stroke.points.length * i) / n)]!.time + 120,
    });
  }
  return out;
}

/** The fish's stroke distance at clock s on a stroke of length L, and whether it swims towards the end. */
export function fishAt(fish: Fish, L: number, s: number, into: { d: number; forward: boolean }): typeof into {
  if (!(L > 0)) {
    into.d = 0;
    into.forward = fish.direction > 0;
    return into;
  }
  const q = wrap(fish.start + fish.direction * fish.pace * s, 2 * L);
  into.d = q < L ? q : 2 * L - q;
  into.forward = q < L === fish.direction > 0;
  return into;
}

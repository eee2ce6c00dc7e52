import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans, timeAtDistance } from './motion';
import { wrap } from './script';

export interface Owl {
  /** Stroke distances of its perches, px. */
  readonly perches: readonly number[];
  /** Seconds it sits at each perch. */
  readonly dwell: readonly number[];
  /** Seconds of each glide between perches. */
  readonly glide: number;
  readonly size: number;
  readonly coat: number;
  /** Seconds between blinks. */
  readonly blink: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface Twig {
  /** Stroke distance, px. */
  readonly at: number;
  readonly side: number;
  readonly angle: number;
  readonly length: number;
}

export interface OwlLayout {
  readonly owls: readonly Owl[];
  readonly twigs: readonly Twig[];
}

/** Up to four owls, one per 150 px zone of the bough, and twigs every 38 px. */
export function owlLayout(stroke: Stroke): OwlLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const owls: Owl[] = [];
  for (let i = 0; i < Math.min(4, 1 + Math.floor(L / 150)); i += 1) {
    const r = seededRandom(stroke.seed + 7919 * i);
    const from = 150 * i;
    const to = Math.min(L, 150 * i + 150);
    const count = to - from > 24 ? 3 + Math.floor(3 * r()) : 1;
    const perches = Array.from({ length: count }, (_, k) => from + ((k + 0.2 + 0.6 * r()) / count) * (to - from));
    const dwell = Array.from({ length: count }, () => 3 + 5 * r());
    owls.push({
      perches,
      dwell,
      glide: 1 + 0.5 * r(),
      size: (11 + 4 * r()) * (0.8 + 0.5 * p),
      coat: Math.floor(3 * r()),
      blink: 3 + 3 * r(),
      phase: 2 * Math.PI * r(),
      bornAt: timeAtDistance(stroke, Math.min(L, 150 * i + 20)) + 150,
    });
  }
  const r = seededRandom((stroke.seed ^ 20973) >>> 0);
  const twigs: Twig[] = [];
  for (let at = 30; at < L; at += 38) twigs.push({ at, side: r() < 0.6 ? -1 : 1, angle: 0.5 + 0.6 * r(), length: 7 + 9 * r() });
  return { owls, twigs };
}

/** Where an owl is in its perch cycle: sitting at `from`, or gliding from `from` to `to` at progress u. */
export function owlPerchAt(owl: Owl, s: number, into: { from: number; to: number; u: number; gliding: boolean }): typeof into {
  const n = owl.perches.length;
  into.gliding = false;
  into.u = 0;
  if (n === 1) {
    into.from = into.to = 0;
    return into;
  }
  let cycle = 0;
  for (const d of owl.dwell) cycle += d + owl.glide;
  let local = wrap(s, cycle);
  for (let k = 0; k < n; k += 1) {
    into.from = k;
    into.to = (k + 1) % n;
    if (local < owl.dwell[k]!) return into;
    local -= owl.dwell[k]!;
    if (local < owl.glide) {
      into.gliding = true;
      into.u = local / owl.glide;
      return into;
    }
    local -= owl.glide;
  }
  into.from = into.to = 0;
  return into;
}

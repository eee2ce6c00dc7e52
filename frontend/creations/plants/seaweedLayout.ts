import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface Bladder {
  readonly at: number;
  readonly size: number;
  readonly side: number;
}

export interface Frond {
  readonly x: number;
  readonly y: number;
  readonly height: number;
  readonly lean: number;
  readonly width: number;
  readonly ruffle: number;
  readonly cycles: number;
  readonly phase: number;
  readonly hue: number;
  readonly shade: number;
  readonly back: boolean;
  readonly bladders: readonly Bladder[];
  readonly bornAt: number;
}

export interface SeaweedLayout {
  readonly fronds: readonly Frond[];
  readonly phase: number;
}

/** Fronds stop being added at this count; the last sample may pass it by two. */
export const frondCap = 84;

/** Fronds per sample every 9 + 20v px with up to two back fronds; a tap is five fronds. */
export function seaweedLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SeaweedLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const strokeHue = Math.floor(3 * next());
  const fronds: Frond[] = [];
  const frond = (x: number, y: number, bornAt: number, height: number, strength: number, lean: number, back: boolean) => {
    const count = height > 58 ? Math.min(4, Math.floor((height - 40) / 30 + next())) : 0;
    const bladders: Bladder[] = [];
    for (let j = 0; j < count; j += 1) {
      bladders.push({ at: 0.16 + (0.5 * (j + 0.6 * next())) / (count + 0.3), size: 2 + 1.5 * next() + 1.3 * strength, side: j % 2 === 1 ? 1 : -1 });
    }
    const width = 4 + 8.5 * strength + 1.8 * next();
    const ruffle = 0.16 + 0.22 * next();
    const cycles = 2.2 + 2.4 * next();
    const own = 2 * Math.PI * next();
    const hue = next() < 0.65 ? strokeHue : Math.floor(3 * next());
    fronds.push({ x, y, height, lean, width, ruffle, cycles, phase: own, hue, shade: next(), back, bladders, bornAt });
  };
  const samples = resampleStroke(stroke, (s) => 9 + 20 * clamp(s.speed));
  if (samples.length === 1) {
    const s = samples[0]!;
    const r = clamp(0.8 * s.pressure);
    for (let n = 0; n < 5; n += 1) {
      const height = (19 + 15 * next() + 14 * r) * (n === 2 ? 1.3 : 1);
      const x = s.x + 5 * (n - 2) + 3 * (next() - 0.5);
      const y = s.y + 2 * next();
      const lean = 0.1 * (n - 2) * height + 5 * (next() - 0.5);
      frond(x, y, s.time + 40 + 60 * n, height, 0.7 * r, lean, n === 1 || n === 3);
    }
    return { fronds, phase };
  }
  for (const s of samples) {
    if (fronds.length >= frondCap) break;
    const strength = clamp(0.6 * (1 - clamp(s.speed)) + 0.5 * s.pressure - 0.1);
    const h = 30 + 100 * strength + 24 * next();
    let backs = 0;
    if (strength > 0.45 && next() < strength) backs += 1;
    if (strength > 0.7 && next() < 0.6) backs += 1;
    for (let b = 0; b < backs; b += 1) {
      const height = h * (0.58 + 0.3 * next());
      const x = s.x + 18 * (next() - 0.5);
      const y = s.y + 3 * next();
      const bornAt = s.time + 100 + 90 * next();
      frond(x, y, bornAt, height, 0.85 * strength, 0.4 * height * (next() - 0.5), true);
    }
    const bornAt = s.time + 50 + 70 * next();
    frond(s.x, s.y, bornAt, h, strength, 0.06 * h * Math.cos(s.angle) + 0.28 * h * (next() - 0.5), false);
  }
  return { fronds, phase };
}

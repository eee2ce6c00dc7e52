import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

export interface SunflowerLeaf {
  /** fraction up the stem */
  readonly t: number;
  readonly side: number;
  readonly length: number;
  readonly width: number;
  readonly angle: number;
  readonly shade: number;
  readonly phase: number;
}

export interface Sunflower {
  readonly x: number;
  readonly y: number;
  readonly lean: number;
  readonly bow: number;
  readonly height: number;
  readonly stemWidth: number;
  /** head radius, px */
  readonly radius: number;
  readonly petals: number;
  /** back then front petal lengths as fractions of the radius */
  readonly petalLengths: readonly number[];
  readonly seeds: number;
  readonly leaves: readonly SunflowerLeaf[];
  readonly hairs: readonly { t: number; side: number; length: number }[];
  readonly turn: number;
  readonly phase: number;
  readonly bornAt: number;
  readonly growMs: number;
}

export interface SunflowersLayout {
  readonly plants: readonly Sunflower[];
  /** rad: the way every head of the stroke faces */
  readonly facing: number;
  readonly phase: number;
}

/** Tall plants every max(L/26, 58 + 50v) px, all heads facing one way; a tap is one tall plant. */
export function sunflowersLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SunflowersLayout {
  const next = seededRandom(stroke.seed);
  const facing = 1.1 * (next() - 0.5);
  const phase = 2 * Math.PI * next();
  const L = strokeLength(stroke);
  const tap = L < 12;
  const M = Math.max(L / 26, 1);
  const first = stroke.points[0];
  const sites: StrokeSample[] = tap ? (first ? [{ ...first, angle: 0 }] : []) : resampleStroke(stroke, (s) => Math.max(M, 58 + 50 * s.speed));
  const plants = sites.map((site): Sunflower => {
    const q = 1 - clamp(site.speed);
    const r = 0.75 + 0.5 * site.pressure;
    const H = (tap ? 76 + 12 * next() : 60 + 84 * q + 26 * next()) * r;
    const R = (tap ? 15 + 2 * next() : 13 + 11 * q + 3 * next()) * r;
    const petals = 13 + Math.floor(5 * next());
    const lean = 5 * Math.cos(site.angle) + 14 * (next() - 0.5);
    const leafCount = 2 + Math.min(3, Math.floor(H / 52));
    let d = next() < 0.5 ? -1 : 1;
    const leaves: SunflowerLeaf[] = [];
    for (let i = 0; i < leafCount; i += 1) {
      const t = 0.16 + (0.6 * (i + 0.5 * next())) / leafCount;
      const length = (11 + 11 * (1 - t) + 4 * next()) * (0.6 + H / 220);
      const a = -0.55 + 1.05 * next();
      leaves.push({ t, side: d, length, width: length * (0.3 + 0.06 * next()), angle: d === 1 ? a : Math.PI - a, shade: next(), phase: 2 * Math.PI * next() });
      d = -d;
    }
    const hairCount = Math.min(16, Math.floor(H / 7));
    const hairs = Array.from({ length: hairCount }, (_, i) => ({ t: (i + 0.3 + 0.5 * next()) / hairCount, side: next() < 0.5 ? -1 : 1, length: 1.6 + 1.8 * next() }));
    const x = site.x + (tap ? 0 : 8 * (next() - 0.5));
    const bow = 12 * (next() - 0.5) - 0.3 * lean;
    const stemWidth = (2.2 + 1.8 * site.pressure + 1.2 * q) * (0.8 + H / 260);
    const petalLengths = Array.from({ length: 2 * petals }, () => 0.86 + 0.24 * next());
    return {
      x,
      y: site.y,
      lean,
      bow,
      height: H,
      stemWidth,
      radius: R,
      petals,
      petalLengths,
      seeds: Math.min(110, 48 + Math.round(2.6 * R)),
      leaves,
      hairs,
      turn: 0.5 * (next() - 0.5),
      phase: 2 * Math.PI * next(),
      bornAt: site.time + 60,
      growMs: 520 + 5 * H,
    };
  });
  return { plants, facing, phase };
}

import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import type { MineralStroke } from './mineralScheme';

/** Strokes shorter than this become a crack of fixed length, px. */
export const amethystTapPx = 14;
export const amethystCap = 150;
/** Crystals stand this far apart along the crack, px. */
export const crystalStepPx = 9;
/** A crystal grows over this, ms. */
export const crystalGrowMs = 460;

export interface CrackPoint {
  readonly x: number;
  readonly y: number;
  /** rad */
  readonly angle: number;
  /** Stroke ms. */
  readonly time: number;
  /** px along the crack. */
  readonly distance: number;
  /** px */
  readonly width: number;
}

export interface AmethystCrystal {
  readonly x: number;
  readonly y: number;
  /** -1 or 1: which side of the crack. */
  readonly side: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly tone: number;
  /** px along the crack. */
  readonly distance: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface AmethystLayout {
  readonly crack: readonly CrackPoint[];
  readonly crystals: readonly AmethystCrystal[];
  /** px */
  readonly length: number;
}

const smooth = (values: number[], passes: number): number[] => {
  let out = values;
  for (let pass = 0; pass < passes && out.length > 2; pass += 1) {
    const prev = out;
    out = prev.map((v, i) => (i === 0 || i === prev.length - 1 ? v : (prev[i - 1]! + 2 * v + prev[i + 1]!) / 4));
  }
  return out;
};

function crackOf(xs: number[], ys: number[], times: number[], pressures: number[]): CrackPoint[] {
  let distance = 0;
  const n = xs.length;
  return xs.map((x, i) => {
    if (i > 0) distance += Math.hypot(x - xs[i - 1]!, ys[i]! - ys[i - 1]!);
    const a = Math.max(0, i - 1);
    const b = Math.min(n - 1, i + 1);
    return { x, y: ys[i]!, angle: Math.atan2(ys[b]! - ys[a]!, xs[b]! - xs[a]!), time: times[i]!, distance, width: 3.5 + 4 * pressures[i]! };
  });
}

/** A split geode: a dark crack along the stroke lined on both sides with crystal points. */
export function amethystLayout(stroke: MineralStroke): AmethystLayout {
  const first = stroke.points[0];
  if (!first) return { crack: [], crystals: [], length: 0 };
  const rnd = seededRandom(stroke.seed);
  const total = strokeLength(stroke);
  const short = total < amethystTapPx;
  let crack: CrackPoint[];
  if (short) {
    const e = (rnd() - 0.5) * 0.5;
    const js = Array.from({ length: 9 }, (_, j) => j);
    crack = crackOf(
      js.map((j) => first.x + Math.cos(e) * (j / 4 - 1) * 22),
      js.map((j) => first.y + Math.sin(e) * (j / 4 - 1) * 22),
      js.map((j) => first.time + 30 + 28 * j),
      js.map(() => first.pressure),
    );
  } else {
    const step = Math.max(5, total / 300);
    const at = [];
    for (let d = 0; d < total + step; d += step) at.push(pointAtDistance(stroke, d));
    crack = crackOf(
      smooth(
        at.map((p) => p.x),
        3,
      ),
      smooth(
        at.map((p) => p.y),
        3,
      ),
      at.map((p) => p.time),
      smooth(
        at.map((p) => p.pressure),
        8,
      ),
    );
  }
  const length = crack[crack.length - 1]!.distance;
  const crystals: AmethystCrystal[] = [];
  let i = 0;
  for (let e = 4, n = 0; e < length - 2 && crystals.length < amethystCap; e += crystalStepPx, n += 1) {
    while (i < crack.length - 2 && crack[i + 1]!.distance <= e) i += 1;
    const a = crack[i]!;
    const b = crack[i + 1] ?? a;
    const span = b.distance - a.distance;
    const f = span > 0 ? (e - a.distance) / span : 0;
    const x = a.x + (b.x - a.x) * f;
    const y = a.y + (b.y - a.y) * f;
    const width = a.width + (b.width - a.width) * f;
    const time = a.time + (b.time - a.time) * f;
    const slow = 1 - (short ? first.speed : pointAtDistance(stroke, (e / length) * total).speed);
    for (const o of [-1, 1]) {
      const m = [rnd(), rnd(), rnd(), rnd(), rnd(), rnd()] as const;
      if (m[5] < 0.12 + 0.2 * (1 - slow)) continue;
      const q = a.angle + (o * Math.PI) / 2;
      crystals.push({
        x: x + (Math.cos(q) * width) / 2,
        y: y + (Math.sin(q) * width) / 2,
        side: o,
        angle: q + (m[0] - 0.5) * 1.1 - 0.25 * o,
        length: (9 + 9 * slow + 9 * m[1]) * (0.8 + width / 12),
        width: 3.6 + 3 * m[2],
        tone: Math.floor(3 * m[3]),
        distance: e,
        phase: 2 * Math.PI * m[4],
        bornAt: time + 60 + 40 * (n % 3),
      });
    }
  }
  return { crack, crystals, length };
}

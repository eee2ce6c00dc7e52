import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxBells = 46;
/** A candidate is tested against this many bells placed before it. */
const overlapWindow = 10;

export interface Bell {
  /** The hanger, 1.05 r above the stroke point. */
  readonly x: number;
  readonly y: number;
  readonly r: number;
  /** Verdigris flecks: across (-1 to 1 of the half width) and down (0 to 1 of the body). */
  readonly flecks: readonly { readonly u: number; readonly v: number }[];
  readonly swing: number;
  readonly phase: number;
  readonly honey: number;
  readonly dropMs: number;
  /** s */
  readonly glintPeriod: number;
  readonly bornAt: number;
}

export interface BronzeBellLayout {
  readonly items: readonly Bell[];
}

const bellSize = (p: number, v: number) => 8.5 + 6 * p + 4.5 * (1 - v);

/** Whether a bell of radius r over point (x, y) overlaps bell b. */
export function bellsOverlap(x: number, y: number, r: number, b: Pick<Bell, 'x' | 'y' | 'r'>): boolean {
  return ((x - b.x) / (1.05 * (r + b.r))) ** 2 + ((y - 1.05 * r - b.y) / (r + b.r)) ** 2 < 1;
}

export function bronzeBellLayout(stroke: MetalStroke): BronzeBellLayout {
  const random = seededRandom(stroke.seed);
  const bell = (x: number, y: number, r: number, time: number, swing?: number): Bell => {
    const flecks = Array.from({ length: 3 + Math.floor(4 * random()) }, () => ({ u: random() * 1.6 - 0.8, v: 0.25 + 0.6 * random() }));
    const drawn = (random() < 0.5 ? -1 : 1) * (0.26 + 0.16 * random());
    return {
      x,
      y: y - 1.05 * r,
      r,
      flecks,
      swing: swing ?? drawn,
      phase: 2 * Math.PI * random(),
      honey: random(),
      dropMs: 230 + 70 * random(),
      glintPeriod: 5 + 4 * random(),
      bornAt: time + 40,
    };
  };
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) return { items: [bell(first.x, first.y, 17 + 5 * first.pressure, first.time, 0.42)] };
  const items: Bell[] = [];
  for (const s of resampleStroke(stroke, (q) => 3 + bellSize(q.pressure, q.speed) / 2)) {
    if (items.length >= maxBells) break;
    const r = bellSize(s.pressure, s.speed);
    if (items.slice(-overlapWindow).some((b) => bellsOverlap(s.x, s.y, r, b))) continue;
    items.push(bell(s.x, s.y, r, s.time));
  }
  return { items };
}

/** The bell's half width (fractions of r) at heights 0 to 1, from its control points by a cubic Hermite curve. */
const profile: readonly (readonly [number, number])[] = [
  [0, 0.2],
  [0.05, 0.34],
  [0.12, 0.47],
  [0.22, 0.57],
  [0.38, 0.63],
  [0.52, 0.67],
  [0.66, 0.73],
  [0.78, 0.83],
  [0.88, 0.94],
  [0.96, 1],
  [1, 1],
];

export function bellProfile(steps = 23): { h: number; w: number }[] {
  const n = profile.length;
  const slope = (i: number) => {
    const a = profile[Math.max(0, i - 1)]!;
    const b = profile[Math.min(n - 1, i + 1)]!;
    return (b[1] - a[1]) / (b[0] - a[0]);
  };
  const out: { h: number; w: number }[] = [];
  for (let k = 0; k < steps; k += 1) {
    const h = k / (steps - 1);
    let i = 0;
    while (i < n - 2 && profile[i + 1]![0] < h) i += 1;
    const [h0, w0] = profile[i]!;
    const [h1, w1] = profile[i + 1]!;
    const d = h1 - h0;
    const t = (h - h0) / d;
    const t2 = t * t;
    const t3 = t2 * t;
    const w = (2 * t3 - 3 * t2 + 1) * w0 + (t3 - 2 * t2 + t) * d * slope(i) + (-2 * t3 + 3 * t2) * w1 + (t3 - t2) * d * slope(i + 1);
    out.push({ h, w });
  }
  return out;
}

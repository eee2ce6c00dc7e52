import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface LilyLeaf {
  /** fraction up the stem, 0 for a basal leaf */
  readonly at: number;
  readonly side: number;
  readonly length: number;
  readonly width: number;
  /** rad from upright at the leaf's base */
  readonly start: number;
  /** rad added toward its tip */
  readonly curl: number;
}

export interface LilyBloom {
  readonly at: number;
  readonly side: number;
  /** stalk length, px */
  readonly reach: number;
  readonly size: number;
  readonly lift: number;
  readonly toward: number;
  readonly turn: number;
  /** palette index 0 to 3 */
  readonly tone: number;
  /** ms after the plant's `bornAt` */
  readonly openAt: number;
  readonly phase: number;
}

export interface Lily {
  readonly x: number;
  readonly y: number;
  readonly lean: number;
  readonly height: number;
  readonly width: number;
  readonly bornAt: number;
  readonly phase: number;
  readonly leaves: readonly LilyLeaf[];
  readonly basal: readonly LilyLeaf[];
  readonly blooms: readonly LilyBloom[];
}

export interface LiliesLayout {
  readonly lilies: readonly Lily[];
  readonly phase: number;
}

export const lilyCap = 24;

/** Leafy stems with one to four six-petalled flowers; the gaps widen along the stroke. */
export function liliesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): LiliesLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const pts = stroke.points;
  const tap = pts.length === 1;
  const firstSpeed = pts.length >= 2 ? pts[Math.min(4, pts.length - 1)]!.speed : 0.45;
  let c = 0;
  const samples = resampleStroke(stroke, (s) => (52 + 50 * s.speed) * (1 + 0.05 * c++)).slice(0, lilyCap);
  const lilies = samples.map((sample, n): Lily => {
    const r = n === 0 ? firstSpeed : sample.speed;
    const p = sample.pressure;
    const jitter = 0.14 * (next() - 0.5);
    const s = tap ? 0.3 + 0.1 * p : clamp(0.65 * (1 - r) + 0.35 * p + jitter, 0.05, 1);
    const H = (54 + 70 * s + 22 * next()) * (0.85 + 0.3 * p);
    const lean = (0.1 * Math.cos(sample.angle) + 0.22 * (next() - 0.5)) * H;
    let u = next() < 0.5 ? 1 : -1;
    const leafCount = 3 + Math.round(3 * s + next());
    const leaves: LilyLeaf[] = [];
    for (let i = 0; i < leafCount; i += 1) {
      const at = 0.14 + (0.6 * (i + 0.5 * next())) / leafCount;
      leaves.push({ at, side: u, length: (20 + 14 * s + 8 * next()) * (1 - 0.45 * at), width: 1.6 + s + 0.5 * next(), start: 0.75 + 0.35 * next(), curl: 0.55 + 0.5 * next() });
      u = -u;
    }
    const basal: LilyLeaf[] = [];
    for (let i = 0; i < 3 + Math.round(2 * s); i += 1) {
      basal.push({ at: 0, side: u, length: 26 + 18 * s + 10 * next(), width: 2 + 1.2 * s + 0.4 * next(), start: 0.12 + 0.55 * next(), curl: 1 + 0.8 * next() });
      u = -u;
    }
    const count = clamp(1 + Math.floor(3.3 * s + 0.6 * next()), 1, 4);
    let b = next() < 0.5 ? 1 : -1;
    const blooms: LilyBloom[] = [];
    for (let i = 0; i < count; i += 1) {
      const last = i === count - 1;
      const at = last ? 1 : clamp(1 - (count - 1 - i) * (0.13 + 0.03 * next()), 0.45, 1);
      blooms.push({
        at,
        side: b,
        reach: last ? 4 + 3 * next() : 8 + 5 * next() + 3 * s,
        size: 14.5 + 8.5 * s + 3 * next(),
        lift: (last ? -0.05 : 0.15) + 0.7 * next(),
        toward: 0.2 + 0.75 * next(),
        turn: (Math.PI / 3) * next(),
        tone: Math.floor(4 * next()),
        openAt: 1100 + 440 * i + 120 * next(),
        phase: 2 * Math.PI * next(),
      });
      b = -b;
    }
    return { x: sample.x, y: sample.y, lean, height: H, width: 1.5 + 1.2 * s, bornAt: sample.time + 60, phase: 2 * Math.PI * next(), leaves, basal, blooms };
  });
  return { lilies, phase };
}

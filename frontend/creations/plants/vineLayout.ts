import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface VineLeaf {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly stalk: number;
  readonly bornAt: number;
  readonly phase: number;
  readonly shade: number;
}

/** Leaves on alternating sides along the stroke's own points; a tap has two. */
export function vineLayout(stroke: Pick<Stroke, 'points' | 'seed'>): VineLeaf[] {
  const next = seededRandom(stroke.seed);
  const points = stroke.points;
  const first = points[0];
  if (!first) return [];
  if (points.length === 1) {
    return [-1, 1].map((side) => ({
      x: first.x,
      y: first.y,
      angle: -Math.PI / 2 + side * 0.55,
      length: 23,
      width: 6,
      stalk: 8,
      bornAt: 150,
      phase: 2 * Math.PI * next(),
      shade: next(),
    }));
  }
  const leaves: VineLeaf[] = [];
  let side = next() > 0.5 ? 1 : -1;
  let threshold = 7;
  for (let i = 1; i < points.length; i += 1) {
    const p = points[i]!;
    if (p.distance < threshold) continue;
    const q = points[i - 1]!;
    const a = Math.atan2(p.y - q.y, p.x - q.x);
    const length = (18 + 22 * (1 - p.speed) + 12 * next()) * (0.75 + 0.5 * p.pressure);
    const angle = a + side * (0.65 + 0.65 * next());
    const width = length * (0.19 + 0.07 * next());
    const stalk = 7 + 10 * next();
    const bornAt = p.time + 140 + 180 * next();
    const phase = 2 * Math.PI * next();
    const shade = next();
    leaves.push({ x: p.x, y: p.y, angle, length, width, stalk, bornAt, phase, shade });
    side = -side;
    threshold = p.distance + 13 + 21 * p.speed + 9 * next();
  }
  return leaves;
}

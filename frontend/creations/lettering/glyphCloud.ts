import type { GlyphPoint, GlyphPolyline } from './glyphPath';
import { glyphBounds } from './glyphPath';
import { directionWeight, type CloudPoint } from './cloudPoint';

export type { CloudPoint } from './cloudPoint';

/** A side shorter than this share of the other is scaled by that share of the other, so a straight stroke stays straight. */
const narrowShare = 0.3;
/** How far to each side along the polyline a cloud point's direction is taken, in cloud points. */
const directionReach = 3;

/** Maps the polylines into the normalised box, each axis on its own. */
function normalise(polylines: readonly GlyphPolyline[]): GlyphPoint[][] {
  const box = glyphBounds(polylines);
  const xScale = Math.max(box.width, narrowShare * box.height, 0.001);
  const yScale = Math.max(box.height, narrowShare * box.width, 0.001);
  const cx = box.left + box.width / 2;
  const cy = box.top + box.height / 2;
  return polylines.map((line) => line.map((p) => ({ x: (p.x - cx) / xScale, y: (p.y - cy) / yScale })));
}

function pathLength(line: readonly GlyphPoint[]): number {
  let total = 0;
  for (let i = 1; i < line.length; i += 1) total += Math.hypot(line[i]!.x - line[i - 1]!.x, line[i]!.y - line[i - 1]!.y);
  return total;
}

/** Points every `step` along one polyline, the first at its start; the distance left at a segment's end carries into the next. */
function resample(line: readonly GlyphPoint[], step: number): GlyphPoint[] {
  const first = line[0];
  if (!first) return [];
  const out: GlyphPoint[] = [first];
  let carried = 0;
  for (let i = 1; i < line.length; i += 1) {
    const p = line[i - 1]!;
    const q = line[i]!;
    const length = Math.hypot(q.x - p.x, q.y - p.y);
    let at = step - carried;
    while (at <= length && length > 0) {
      const k = at / length;
      out.push({ x: p.x + (q.x - p.x) * k, y: p.y + (q.y - p.y) * k });
      at += step;
    }
    carried = length - (at - step);
  }
  return out;
}

/**
 * The cloud of a glyph: its polylines normalised, about
 * `count` points placed evenly along them, each with the direction from the
 * point three places before it to the one three places after it on the same polyline.
 */
export function glyphCloud(polylines: readonly GlyphPolyline[], count = 90): CloudPoint[] {
  const lines = normalise(polylines);
  let total = 0;
  for (const line of lines) total += pathLength(line);
  const step = Math.max(total / count, 0.0001);
  const cloud: CloudPoint[] = [];
  for (const line of lines) {
    const points = resample(line, step);
    const last = points.length - 1;
    for (let i = 0; i <= last; i += 1) {
      const from = points[Math.max(0, i - directionReach)]!;
      const to = points[Math.min(last, i + directionReach)]!;
      const p = points[i]!;
      cloud.push({ x: p.x, y: p.y, a: Math.atan2(to.y - from.y, to.x - from.x) });
    }
  }
  return cloud;
}

/** The midpoint of every segment of every polyline, normalised like the cloud. */
export function glyphMiddles(polylines: readonly GlyphPolyline[]): GlyphPoint[] {
  const middles: GlyphPoint[] = [];
  for (const line of normalise(polylines)) {
    for (let i = 1; i < line.length; i += 1) {
      middles.push({ x: (line[i - 1]!.x + line[i]!.x) / 2, y: (line[i - 1]!.y + line[i]!.y) / 2 });
    }
  }
  return middles;
}

/** The difference of two directions taken without sense, 0 to π/2. */
export function directionGap(a: number, b: number): number {
  const d = Math.abs(a - b) % Math.PI;
  return d > Math.PI / 2 ? Math.PI - d : d;
}

/** The template distance of a point to a cloud: the nearest by position and by direction without sense. */
export function templateDistance(p: CloudPoint, cloud: readonly CloudPoint[]): number {
  let best = Infinity;
  for (const q of cloud) {
    const turn = directionGap(p.a, q.a) * directionWeight;
    best = Math.min(best, (p.x - q.x) ** 2 + (p.y - q.y) ** 2 + turn * turn);
  }
  return Math.sqrt(best);
}

/** The plain distance of a point to a cloud: the nearest by position alone. */
export function plainDistance(p: GlyphPoint, cloud: readonly GlyphPoint[]): number {
  let best = Infinity;
  for (const q of cloud) best = Math.min(best, (p.x - q.x) ** 2 + (p.y - q.y) ** 2);
  return Math.sqrt(best);
}

import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';

export interface TracePoint {
  readonly x: number;
  readonly y: number;
}

/** A point along a trace with the stroke's direction. */
export interface TracePull extends TracePoint {
  /** -1 (leftward) to 1 (rightward). */
  readonly dir: number;
}

/** A stroke's polyline with running lengths, for behaviours that walk along it. */
export interface StrokeTrace {
  readonly points: readonly TracePoint[];
  /** px along the polyline at each point. */
  readonly along: readonly number[];
  readonly length: number;
  readonly dir: number;
  /** The points at lengths (k + 0.5) / 6 of the whole. */
  readonly pulls: readonly TracePull[];
  /** The middle point, for strokes of 72 px or more. */
  readonly patch: TracePoint | undefined;
}

/** Flowers a stroke seeds: min(30, floor(length / 12) + 4); a patch needs 10. */
export function flowerCount(length: number): number {
  return Math.min(30, Math.floor(length / 12) + 4);
}

export function pointAlong(trace: Pick<StrokeTrace, 'points' | 'along'>, at: number): TracePoint {
  const { points, along } = trace;
  if (points.length === 1 || at <= 0) return points[0]!;
  for (let i = 1; i < points.length; i += 1) {
    if (along[i]! >= at) {
      const a = points[i - 1]!;
      const b = points[i]!;
      const span = along[i]! - along[i - 1]!;
      const k = span > 0 ? (at - along[i - 1]!) / span : 0;
      return { x: a.x + (b.x - a.x) * k, y: a.y + (b.y - a.y) * k };
    }
  }
  return points.at(-1)!;
}

export function strokeTrace(stroke: Stroke): StrokeTrace {
  const points = stroke.points.map((p) => ({ x: p.x, y: p.y }));
  const along = [0];
  for (let i = 1; i < points.length; i += 1) {
    along.push(along[i - 1]! + Math.hypot(points[i]!.x - points[i - 1]!.x, points[i]!.y - points[i - 1]!.y));
  }
  const length = along.at(-1)!;
  const first = points[0]!;
  const last = points.at(-1)!;
  const dir = clamp((last.x - first.x) / Math.max(60, 0.7 * length), -1, 1);
  const base = { points, along };
  const pulls = Array.from({ length: 6 }, (_, k) => ({ ...pointAlong(base, ((k + 0.5) / 6) * length), dir }));
  const patch = flowerCount(length) >= 10 ? pointAlong(base, length / 2) : undefined;
  return { points, along, length, dir, pulls, patch };
}

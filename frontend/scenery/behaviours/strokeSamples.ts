import type { Stroke, StrokePoint } from '../../model/Stroke';

/** Every max(1, floor(points / n))-th point from the first. */
export function strokeSamples(stroke: Stroke, n: number): StrokePoint[] {
  const step = Math.max(1, Math.floor(stroke.points.length / n));
  const out: StrokePoint[] = [];
  for (let i = 0; i < stroke.points.length; i += step) out.push(stroke.points[i]!);
  return out;
}

/** The distance from (x, y) to the nearest sample, with the vertical part scaled by `yWeight`. */
export function nearestDistance(samples: readonly StrokePoint[], x: number, y: number, yWeight = 1): number {
  let best = Infinity;
  for (const p of samples) best = Math.min(best, Math.hypot(p.x - x, (p.y - y) * yWeight));
  return best;
}

/** The middle point of a stroke. */
export function middlePoint(stroke: Stroke): StrokePoint {
  return stroke.points[Math.floor((stroke.points.length - 1) / 2)]!;
}

export interface Bounds {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

export function strokeBounds(stroke: Stroke): Bounds {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const p of stroke.points) {
    left = Math.min(left, p.x);
    right = Math.max(right, p.x);
    top = Math.min(top, p.y);
    bottom = Math.max(bottom, p.y);
  }
  return { left, top, right, bottom };
}

/** Points of the path buffer the shader follows. */
export const pathSize = 32;

/** A stroke point as the path needs it: place and distance along the stroke, px. */
export interface PathPoint {
  readonly x: number;
  readonly y: number;
  readonly distance: number;
}

/**
 * Fills the 32-entry buffer (x, y, distance, 0 each) from the points and answers the count: none with
 * fewer than 2 points or no length; every point when they fit; else 32 samples evenly along the length.
 */
export function packPath(points: readonly PathPoint[], buffer: Float32Array): number {
  buffer.fill(0);
  const last = points[points.length - 1];
  if (points.length < 2 || !last || !(last.distance > 0)) return 0;
  if (points.length <= pathSize) {
    points.forEach((p, i) => buffer.set([p.x, p.y, p.distance, 0], i * 4));
    return points.length;
  }
  const total = last.distance;
  let j = 1;
  for (let k = 0; k < pathSize; k += 1) {
    const at = (total * k) / (pathSize - 1);
    while (j < points.length - 1 && points[j]!.distance < at) j += 1;
    const a = points[j - 1]!;
    const b = points[j]!;
    const span = b.distance - a.distance;
    const t = span > 0 ? Math.min(1, Math.max(0, (at - a.distance) / span)) : 0;
    buffer.set([a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.distance + span * t, 0], k * 4);
  }
  return pathSize;
}

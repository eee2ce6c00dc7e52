import { directionWeight, type CloudPoint } from './cloudPoint';
import type { GlyphPoint } from './glyphPath';

const halfTurn = Math.PI / 2;

/**
 * A cloud packed for the nearest-point passes: positions sorted by x, so a
 * search can stop once x alone is farther than the best so far, and
 * directions folded to 0..π so that a difference needs no modulo.
 */
export interface PackedCloud {
  readonly length: number;
  readonly x: Float64Array;
  readonly y: Float64Array;
  /** the direction modulo π, 0 to π */
  readonly a: Float64Array;
}

function foldDirection(a: number): number {
  const d = a % Math.PI;
  return d < 0 ? d + Math.PI : d;
}

export function packCloud(cloud: readonly CloudPoint[]): PackedCloud {
  const order = cloud.map((p) => ({ x: p.x, y: p.y, a: foldDirection(p.a) })).sort((p, q) => p.x - q.x);
  const n = order.length;
  const packed = { length: n, x: new Float64Array(n), y: new Float64Array(n), a: new Float64Array(n) };
  order.forEach((p, i) => {
    packed.x[i] = p.x;
    packed.y[i] = p.y;
    packed.a[i] = p.a;
  });
  return packed;
}

/** A copy of a packed cloud, sorted by x again after its points moved. */
export function repack(cloud: PackedCloud): PackedCloud {
  const order = Array.from({ length: cloud.length }, (_, i) => i).sort((i, j) => cloud.x[i]! - cloud.x[j]!);
  const n = cloud.length;
  const packed = { length: n, x: new Float64Array(n), y: new Float64Array(n), a: new Float64Array(n) };
  order.forEach((from, i) => {
    packed.x[i] = cloud.x[from]!;
    packed.y[i] = cloud.y[from]!;
    packed.a[i] = cloud.a[from]!;
  });
  return packed;
}

export function packPoints(points: readonly GlyphPoint[]): PackedCloud {
  return packCloud(points.map((p) => ({ x: p.x, y: p.y, a: 0 })));
}

/** The first index whose x is not below `x`. */
function firstAtOrAfter(xs: Float64Array, n: number, x: number): number {
  let lo = 0;
  let hi = n;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (xs[mid]! < x) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** The index of the point of `cloud` nearest to (x, y, a) by template distance; `nearest.squared` holds the distance squared. */
export const nearest = { index: -1, squared: Infinity };

export function findNearest(x: number, y: number, a: number, cloud: PackedCloud): void {
  const cx = cloud.x;
  const cy = cloud.y;
  const ca = cloud.a;
  const n = cloud.length;
  let best = Infinity;
  let index = -1;
  let up = firstAtOrAfter(cx, n, x);
  let down = up - 1;
  while (up < n || down >= 0) {
    const upward = up < n && (down < 0 || cx[up]! - x <= x - cx[down]!);
    const i = upward ? up++ : down--;
    const dx = x - cx[i]!;
    const dx2 = dx * dx;
    if (dx2 >= best) {
      // every point farther out on this side is farther still
      if (upward) up = n;
      else down = -1;
      continue;
    }
    const dy = y - cy[i]!;
    const near = dx2 + dy * dy;
    if (near >= best) continue;
    let d = a - ca[i]!;
    if (d < 0) d = -d;
    if (d > halfTurn) d = Math.PI - d;
    d *= directionWeight;
    const squared = near + d * d;
    if (squared < best) {
      best = squared;
      index = i;
    }
  }
  nearest.index = index;
  nearest.squared = best;
}

/** The plain distance of (x, y) to the nearest point of `cloud`. */
export function plainNearest(x: number, y: number, cloud: PackedCloud): number {
  const n = cloud.length;
  let best = Infinity;
  let up = firstAtOrAfter(cloud.x, n, x);
  let down = up - 1;
  while (up < n || down >= 0) {
    if (up < n) {
      const dx = cloud.x[up]! - x;
      if (dx * dx >= best) up = n;
      else {
        const dy = cloud.y[up]! - y;
        best = Math.min(best, dx * dx + dy * dy);
        up += 1;
      }
    }
    if (down >= 0) {
      const dx = x - cloud.x[down]!;
      if (dx * dx >= best) down = -1;
      else {
        const dy = cloud.y[down]! - y;
        best = Math.min(best, dx * dx + dy * dy);
        down -= 1;
      }
    }
  }
  return Math.sqrt(best);
}

import { directionWeight, type CloudPoint } from './cloudPoint';
import type { GlyphPoint } from './glyphPath';

const halfTurn = Math.PI / 2;
/** Grid cells along the longer side of a cloud's box: about one or two points a cell for a 90-point cloud. */
const gridCells = 12;

/** A cloud as three arrays: positions, and directions modulo π (0 to π). */
export interface CloudArrays {
  readonly length: number;
  readonly x: Float64Array;
  readonly y: Float64Array;
  readonly a: Float64Array;
}

/**
 * A cloud packed for the nearest-point passes: its points bucketed in a
 * grid over its box, so that a search looks at the cells round the query
 * first and stops once no cell farther out can hold a nearer point, and its
 * directions folded to 0..π so that a difference needs no modulo.
 */
export interface PackedCloud extends CloudArrays {
  readonly left: number;
  readonly top: number;
  readonly cell: number;
  readonly cols: number;
  readonly rows: number;
  /** where each cell's points start in the arrays; one more entry than cells */
  readonly starts: Int32Array;
}

function foldDirection(a: number): number {
  const d = a % Math.PI;
  return d < 0 ? d + Math.PI : d;
}

function build(n: number, xs: ArrayLike<number>, ys: ArrayLike<number>, as: ArrayLike<number>): PackedCloud {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (let i = 0; i < n; i += 1) {
    left = Math.min(left, xs[i]!);
    right = Math.max(right, xs[i]!);
    top = Math.min(top, ys[i]!);
    bottom = Math.max(bottom, ys[i]!);
  }
  if (n === 0) left = top = right = bottom = 0;
  const cell = Math.max(right - left, bottom - top, 1e-6) / gridCells;
  const cols = Math.min(gridCells, Math.floor((right - left) / cell)) + 1;
  const rows = Math.min(gridCells, Math.floor((bottom - top) / cell)) + 1;
  const cellOf = new Int32Array(n);
  const starts = new Int32Array(cols * rows + 1);
  for (let i = 0; i < n; i += 1) {
    const c = Math.min(cols - 1, Math.floor((xs[i]! - left) / cell)) + cols * Math.min(rows - 1, Math.floor((ys[i]! - top) / cell));
    cellOf[i] = c;
    starts[c + 1]! += 1;
  }
  for (let c = 0; c < cols * rows; c += 1) starts[c + 1]! += starts[c]!;
  const fill = starts.slice(0, cols * rows);
  const x = new Float64Array(n);
  const y = new Float64Array(n);
  const a = new Float64Array(n);
  for (let i = 0; i < n; i += 1) {
    const at = fill[cellOf[i]!]!++;
    x[at] = xs[i]!;
    y[at] = ys[i]!;
    a[at] = as[i]!;
  }
  return { length: n, x, y, a, left, top, cell, cols, rows, starts };
}

export function packCloud(cloud: readonly CloudPoint[]): PackedCloud {
  return build(
    cloud.length,
    cloud.map((p) => p.x),
    cloud.map((p) => p.y),
    cloud.map((p) => foldDirection(p.a)),
  );
}

/** A cloud whose points moved, bucketed again. */
export function repack(cloud: CloudArrays): PackedCloud {
  return build(cloud.length, cloud.x, cloud.y, cloud.a);
}

export function packPoints(points: readonly GlyphPoint[]): PackedCloud {
  return packCloud(points.map((p) => ({ x: p.x, y: p.y, a: 0 })));
}

/** What the last `findNearest` found: the index of the nearest point (-1 for an empty cloud) and its template distance squared. */
export const nearest = { index: -1, squared: Infinity };

/**
 * Finds the point of `cloud` nearest to (x, y, a) by template distance:
 * position and direction without sense. Rings of cells round the query are
 * searched in turn; after ring r every point not yet seen is at least r
 * cells away, so the search ends once that is no nearer than the best.
 */
export function findNearest(x: number, y: number, a: number, cloud: PackedCloud, plain = false): void {
  const { x: cx, y: cy, a: ca, cols, rows, cell, starts } = cloud;
  let best = Infinity;
  let index = -1;
  const qc = Math.min(cols - 1, Math.max(0, Math.floor((x - cloud.left) / cell)));
  const qr = Math.min(rows - 1, Math.max(0, Math.floor((y - cloud.top) / cell)));
  const rings = Math.max(cols, rows);
  for (let r = 0; r <= rings; r += 1) {
    const r0 = Math.max(0, qr - r);
    const r1 = Math.min(rows - 1, qr + r);
    for (let row = r0; row <= r1; row += 1) {
      const edge = row === qr - r || row === qr + r;
      const c0 = Math.max(0, qc - r);
      const c1 = Math.min(cols - 1, qc + r);
      // inside rows of the ring hold only its two end cells
      const step = edge ? 1 : Math.max(1, 2 * r);
      for (let col = edge ? c0 : qc - r; col <= c1; col += step) {
        if (col < 0) continue;
        const c = col + row * cols;
        for (let i = starts[c]!, end = starts[c + 1]!; i < end; i += 1) {
          const dx = x - cx[i]!;
          const dy = y - cy[i]!;
          let squared = dx * dx + dy * dy;
          if (squared >= best) continue;
          if (!plain) {
            let d = a - ca[i]!;
            if (d < 0) d = -d;
            if (d > halfTurn) d = Math.PI - d;
            d *= directionWeight;
            squared += d * d;
          }
          if (squared < best) {
            best = squared;
            index = i;
          }
        }
      }
    }
    const reach = r * cell;
    if (reach * reach >= best) break;
  }
  nearest.index = index;
  nearest.squared = best;
}

/** The plain distance of (x, y) to the nearest point of `cloud`, by position alone. */
export function plainNearest(x: number, y: number, cloud: PackedCloud): number {
  findNearest(x, y, 0, cloud, true);
  return Math.sqrt(nearest.squared);
}

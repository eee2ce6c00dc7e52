import type { CloudPoint } from './cloudPoint';
import { findNearest, nearest, packCloud, type CloudArrays, type PackedCloud } from './packedCloud';

/** Rounds of matching and fitting. */
const rounds = 3;
/** A normal system whose determinant is smaller than this has no fit. */
const singular = 1e-9;
/** The area change the fit may make before it is refused: the drawing must already be near the template's proportions. */
const areaRange = { min: 0.65, max: 1.6 } as const;
/** How far the fit may stretch each axis and shear, once its area change is taken out. */
const stretchRange = { min: 0.82, max: 1.18 } as const;
const shearXLimit = 0.22;
const shearYLimit = 0.18;

function clamp(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value));
}

function det3(a: number, b: number, c: number, d: number, e: number, f: number, g: number, h: number, i: number): number {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

/**
 * Fits a packed cloud onto a packed template in place: three rounds of
 * matching every point to its nearest template point and fitting an affine
 * map to the matches by least squares, the map kept near a pure move. A
 * round whose map cannot be solved or is refused ends the fit, leaving the
 * cloud of the last completed round.
 */
export function fitPacked(cloud: CloudArrays, template: PackedCloud): void {
  const n = cloud.length;
  if (n === 0 || template.length === 0) return;
  const { x, y, a: dir } = cloud;
  for (let round = 0; round < rounds; round += 1) {
    let sxx = 0,
      sxy = 0,
      syy = 0,
      sx = 0,
      sy = 0;
    let sxu = 0,
      syu = 0,
      su = 0,
      sxv = 0,
      syv = 0,
      sv = 0;
    for (let i = 0; i < n; i += 1) {
      const px = x[i]!;
      const py = y[i]!;
      findNearest(px, py, dir[i]!, template);
      const qx = template.x[nearest.index]!;
      const qy = template.y[nearest.index]!;
      sxx += px * px;
      sxy += px * py;
      syy += py * py;
      sx += px;
      sy += py;
      sxu += px * qx;
      syu += py * qx;
      su += qx;
      sxv += px * qy;
      syv += py * qy;
      sv += qy;
    }
    // normal equations [sxx sxy sx; sxy syy sy; sx sy n] · (a b c) = (sxu syu su), and likewise for (d e f)
    const det = det3(sxx, sxy, sx, sxy, syy, sy, sx, sy, n);
    if (!(Math.abs(det) >= singular)) return;
    let a = det3(sxu, sxy, sx, syu, syy, sy, su, sy, n) / det;
    let b = det3(sxx, sxu, sx, sxy, syu, sy, sx, su, n) / det;
    const c = det3(sxx, sxy, sxu, sxy, syy, syu, sx, sy, su) / det;
    let d = det3(sxv, sxy, sx, syv, syy, sy, sv, sy, n) / det;
    let e = det3(sxx, sxv, sx, sxy, syv, sy, sx, sv, n) / det;
    const f = det3(sxx, sxy, sxv, sxy, syy, syv, sx, sy, sv) / det;
    const area = a * e - b * d;
    if (!(area >= areaRange.min && area <= areaRange.max) || !(a > 0) || !(e > 0)) return;
    const unit = Math.sqrt(area);
    a = clamp(a / unit, stretchRange.min, stretchRange.max);
    e = clamp(e / unit, stretchRange.min, stretchRange.max);
    b = clamp(b / unit, -shearXLimit, shearXLimit);
    d = clamp(d / unit, -shearYLimit, shearYLimit);
    for (let i = 0; i < n; i += 1) {
      const px = x[i]!;
      const py = y[i]!;
      x[i] = a * px + b * py + c;
      y[i] = d * px + e * py + f;
      const cos = Math.cos(dir[i]!);
      const sin = Math.sin(dir[i]!);
      let turned = Math.atan2(d * cos + e * sin, a * cos + b * sin);
      if (turned < 0) turned += Math.PI;
      dir[i] = turned >= Math.PI ? turned - Math.PI : turned;
    }
  }
}

/** Moves a cloud onto a template cloud (see `fitPacked`): a new cloud, point for point, its directions modulo π. */
export function fitToTemplate(cloud: readonly CloudPoint[], template: readonly CloudPoint[]): CloudPoint[] {
  const moving: CloudArrays = {
    length: cloud.length,
    x: Float64Array.from(cloud, (p) => p.x),
    y: Float64Array.from(cloud, (p) => p.y),
    a: Float64Array.from(cloud, (p) => ((p.a % Math.PI) + Math.PI) % Math.PI),
  };
  fitPacked(moving, packCloud(template));
  return Array.from({ length: moving.length }, (_, i) => ({ x: moving.x[i]!, y: moving.y[i]!, a: moving.a[i]! }));
}

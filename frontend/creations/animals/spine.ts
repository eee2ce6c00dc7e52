import { coursePose, type Course, type CoursePose } from './course';

const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };

/**
 * Fills `xy` with the spine's points head first: point j on the loop at
 * D - j x spacing, pushed sideways along the loop's normal by `sway(j)` px.
 */
export function spineOnCourse(course: Course, D: number, spacing: number, sway: (j: number) => number, xy: number[]): number[] {
  const count = xy.length / 2;
  for (let j = 0; j < count; j += 1) {
    coursePose(course, D - j * spacing, pose);
    const w = sway(j);
    xy[j * 2] = pose.x - Math.sin(pose.heading) * w;
    xy[j * 2 + 1] = pose.y + Math.cos(pose.heading) * w;
  }
  return xy;
}

/** The unit normal of the spine at point j (towards the head's left), from its neighbours. */
export function spineNormal(xy: readonly number[], j: number): [number, number] {
  const n = spineNormalAt(xy, j, { x: 0, y: 0 });
  return [n.x, n.y];
}

/** The unit direction from spine point j - 1 to point j, the way the tail points at the last one, into `into`. */
export function spineHeadingAt(xy: readonly number[], j: number, into: { x: number; y: number }): { x: number; y: number } {
  const x = xy[j * 2]! - xy[(j - 1) * 2]!;
  const y = xy[j * 2 + 1]! - xy[(j - 1) * 2 + 1]!;
  const len = Math.hypot(x, y) || 1;
  into.x = x / len;
  into.y = y / len;
  return into;
}

/** The outline round the spine at half-widths widths[j] x k, down one edge and back up the other. */
export function spineOutline(xy: readonly number[], widths: readonly number[], k: number, out: number[] = []): number[] {
  return spineOutlineRange(xy, 0, xy.length / 2 - 1, widths, k, out);
}

/** The unit normal of the spine at point j into `into` (towards the head's left), as `spineNormal` gives it. */
export function spineNormalAt(xy: readonly number[], j: number, into: { x: number; y: number }): { x: number; y: number } {
  const n = xy.length / 2;
  const a = Math.max(0, j - 1);
  const b = Math.min(n - 1, j + 1);
  const tx = xy[a * 2]! - xy[b * 2]!;
  const ty = xy[a * 2 + 1]! - xy[b * 2 + 1]!;
  const len = Math.hypot(tx, ty);
  into.x = len > 0 ? -ty / len : 0;
  into.y = len > 0 ? tx / len : 0;
  return into;
}

/**
 * The outline of spine points `from` to `to` alone, as `spineOutline` of that
 * stretch would lay it (its normals taken within the stretch), at half-widths
 * widths[j] x k; `widths` may be a single number for an even line.
 */
export function spineOutlineRange(xy: readonly number[], from: number, to: number, widths: readonly number[] | number, k: number, out: number[]): number[] {
  const n = to - from + 1;
  out.length = n * 4;
  for (let i = 0; i < n; i += 1) {
    const j = from + i;
    const a = Math.max(from, j - 1);
    const b = Math.min(to, j + 1);
    const tx = xy[a * 2]! - xy[b * 2]!;
    const ty = xy[a * 2 + 1]! - xy[b * 2 + 1]!;
    const len = Math.hypot(tx, ty);
    const nx = len > 0 ? -ty / len : 0;
    const ny = len > 0 ? tx / len : 0;
    const w = (typeof widths === 'number' ? widths : widths[j]!) * k;
    out[i * 2] = xy[j * 2]! + nx * w;
    out[i * 2 + 1] = xy[j * 2 + 1]! + ny * w;
    const back = (2 * n - 1 - i) * 2;
    out[back] = xy[j * 2]! - nx * w;
    out[back + 1] = xy[j * 2 + 1]! - ny * w;
  }
  return out;
}

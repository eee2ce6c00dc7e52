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
  const n = xy.length / 2;
  const a = Math.max(0, j - 1);
  const b = Math.min(n - 1, j + 1);
  const tx = xy[a * 2]! - xy[b * 2]!;
  const ty = xy[a * 2 + 1]! - xy[b * 2 + 1]!;
  const len = Math.hypot(tx, ty);
  return len > 0 ? [-ty / len, tx / len] : [0, 0];
}

/** The outline round the spine at half-widths widths[j] x k, down one edge and back up the other. */
export function spineOutline(xy: readonly number[], widths: readonly number[], k: number, out: number[] = []): number[] {
  const n = xy.length / 2;
  out.length = n * 4;
  for (let j = 0; j < n; j += 1) {
    const [nx, ny] = spineNormal(xy, j);
    const w = widths[j]! * k;
    out[j * 2] = xy[j * 2]! + nx * w;
    out[j * 2 + 1] = xy[j * 2 + 1]! + ny * w;
    const back = (2 * n - 1 - j) * 2;
    out[back] = xy[j * 2]! - nx * w;
    out[back + 1] = xy[j * 2 + 1]! - ny * w;
  }
  return out;
}

import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { wrap } from './script';

/** A closed timed loop round a stroke: out along one side, round the end, back along the other. */
export interface Course {
  readonly x: readonly number[];
  readonly y: readonly number[];
  readonly speed: readonly number[];
  /** Seconds at each sample; at[0] = 0, increasing. */
  readonly at: readonly number[];
  /** Seconds for one lap. */
  readonly period: number;
  /** The loop's perimeter, px. */
  readonly length: number;
}

export interface CoursePose {
  x: number;
  y: number;
  heading: number;
  speed: number;
}

function headingAt(stroke: Pick<Stroke, 'points'>, d: number): number {
  const a = pointAtDistance(stroke, d - 10);
  const b = pointAtDistance(stroke, d + 10);
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  return Math.hypot(dx, dy) > 0.01 ? Math.atan2(dy, dx) : 0;
}

/** The loop at radius r px round the stroke, travelled at `pace` px/s scaled by the painting speed. */
export function buildCourse(stroke: Pick<Stroke, 'points'>, r: number, pace: number): Course {
  const L = strokeLength(stroke);
  const P = 2 * L + 2 * Math.PI * r;
  const n = Math.max(12, Math.ceil(P / 6));
  const x: number[] = [];
  const y: number[] = [];
  const speed: number[] = [];
  const at: number[] = [];
  let time = 0;
  for (let f = 0; f < n; f += 1) {
    const p = (P * f) / n;
    let m: number;
    let h: number;
    if (p < L) [m, h] = [p, 0];
    else if (p < L + Math.PI * r) [m, h] = [L, (p - L) / r];
    else if (p < 2 * L + Math.PI * r) [m, h] = [L - (p - L - Math.PI * r), Math.PI];
    else [m, h] = [0, Math.PI + (p - 2 * L - Math.PI * r) / r];
    const g = headingAt(stroke, m);
    const q = pointAtDistance(stroke, m);
    x.push(q.x + r * Math.sin(h - g));
    y.push(q.y + r * Math.cos(h - g));
    speed.push(q.speed);
    at.push(time);
    time += P / n / (pace * (0.55 + 0.9 * q.speed));
  }
  return { x, y, speed, at, period: time, length: P };
}

/** The loop distance reached t seconds after the loop's start. */
export function courseDistanceAt(course: Course, t: number): number {
  const { at, period, length } = course;
  const n = at.length;
  const local = wrap(t, period);
  let lo = 0;
  let hi = n - 1;
  while (lo < hi) {
    const mid = Math.ceil((lo + hi) / 2);
    if (at[mid]! <= local) lo = mid;
    else hi = mid - 1;
  }
  const next = lo + 1 < n ? at[lo + 1]! : period;
  const u = next > at[lo]! ? (local - at[lo]!) / (next - at[lo]!) : 0;
  return ((lo + u) * length) / n;
}

/** Position, heading and painting speed at loop distance d; any d wraps round the loop. */
export function coursePose(course: Course, d: number, into: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 }): CoursePose {
  const { x, y, speed, length } = course;
  const n = x.length;
  const k = length > 0 ? wrap((d / length) * n, n) : 0;
  const i = Math.min(n - 1, Math.floor(k));
  const u = k - i;
  const j = (i + 1) % n;
  into.x = x[i]! + (x[j]! - x[i]!) * u;
  into.y = y[i]! + (y[j]! - y[i]!) * u;
  into.speed = speed[i]! + (speed[j]! - speed[i]!) * u;
  const ahead = (i + 2) % n;
  const behind = (i - 1 + n) % n;
  into.heading = Math.atan2(y[ahead]! - y[behind]!, x[ahead]! - x[behind]!);
  return into;
}

/** The seconds at which the loop reaches distance d. */
export function courseTimeAt(course: Course, d: number): number {
  const n = course.at.length;
  const i = Math.round(d / (course.length / n));
  return course.at[Math.min(n - 1, Math.max(0, Number.isFinite(i) ? i : 0))]!;
}

import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { pingPong, startEntry } from './visitOrder';

export interface Post {
  readonly x: number;
  readonly y: number;
  readonly speed: number;
  /** Seconds it hovers there. */
  readonly hover: number;
  readonly bornAt: number;
}

export interface Dragonfly {
  readonly start: number;
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  /** Wing beat, rad/s. */
  readonly beat: number;
  readonly bornAt: number;
}

export interface DragonflyLayout {
  readonly posts: readonly Post[];
  /** legs[k]: seconds from post k to k + 1. */
  readonly legs: readonly number[];
  readonly order: readonly number[];
  readonly flies: readonly Dragonfly[];
}

/** Most posts a route keeps. */
export const maxPosts = 12;

function chordDistance(p: StrokeSample, a: StrokeSample, b: StrokeSample): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const len = Math.hypot(dx, dy);
  if (len === 0) return Math.hypot(p.x - a.x, p.y - a.y);
  return Math.abs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

/** Ramer-Douglas-Peucker: keeps both ends and every sample farther than `tolerance` px from its range's chord. */
export function simplifyPath<T extends StrokeSample>(samples: readonly T[], tolerance: number): T[] {
  if (samples.length <= 2) return [...samples];
  const keep = new Array<boolean>(samples.length).fill(false);
  keep[0] = true;
  keep[samples.length - 1] = true;
  const ranges: [number, number][] = [[0, samples.length - 1]];
  while (ranges.length > 0) {
    const [a, b] = ranges.pop()!;
    let far = -1;
    let most = tolerance;
    for (let k = a + 1; k < b; k += 1) {
      const d = chordDistance(samples[k]!, samples[a]!, samples[b]!);
      if (d > most) {
        most = d;
        far = k;
      }
    }
    if (far < 0) continue;
    keep[far] = true;
    ranges.push([a, far], [far, b]);
  }
  return samples.filter((_, k) => keep[k]);
}

/** The posts of a route: simplified at 14 px, then at 20 px and 1.4 times more each time while more than twelve remain. */
export function dragonflyPosts(samples: readonly StrokeSample[]): StrokeSample[] {
  let posts = simplifyPath(samples, 14);
  let tolerance = 20;
  while (posts.length > maxPosts) {
    posts = simplifyPath(samples, tolerance);
    tolerance *= 1.4;
  }
  return posts;
}

/** Dragonflies darting between the corners of a simplified copy of the stroke. */
export function dragonflyLayout(stroke: Stroke): DragonflyLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const samples = resampleStroke(stroke, () => 8);
  if (samples.length > 1) samples[0] = { ...samples[0]!, speed: samples[1]!.speed };
  const r = seededRandom(stroke.seed);
  const posts: Post[] = dragonflyPosts(samples).map((s) => ({ x: s.x, y: s.y, speed: s.speed, hover: 0.5 + 1.4 * (1 - s.speed) + 0.4 * r(), bornAt: s.time + 80 }));
  const legs: number[] = [];
  for (let k = 0; k + 1 < posts.length; k += 1) {
    const a = posts[k]!;
    const b = posts[k + 1]!;
    legs.push(Math.max(0.14, Math.hypot(b.x - a.x, b.y - a.y) / (240 + 200 * ((a.speed + b.speed) / 2))));
  }
  const n = posts.length;
  const order = pingPong(n);
  const flies: Dragonfly[] = [];
  for (let i = 0; i < Math.min(3, 1 + Math.floor(L / 200)); i += 1) {
    const [a, b, c, d, e] = [r(), r(), r(), r(), r()] as const;
    flies.push({
      start: startEntry(a, Math.max(1, 2 * n - 2), order.length),
      size: (6 + 2 * b) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * c),
      phase: 2 * Math.PI * d,
      beat: 34 + 10 * e,
      bornAt: posts[Math.min(i, n - 1)]!.bornAt + 100,
    });
  }
  return { posts, legs, order, flies };
}

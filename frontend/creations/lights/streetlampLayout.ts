import { pointAtDistance } from '../../model/pointAtDistance';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** At most this many posts on one stroke. */
export const maxPosts = 12;
/** A post lights the road within this share of its height from the spot under its lamp. */
export const roadReach = 0.78;

export interface Post {
  /** The foot, world px. */
  readonly x: number;
  readonly y: number;
  /** Full height, px. */
  readonly height: number;
  /** The way the arm reaches: +1 right, -1 left. */
  readonly side: 1 | -1;
  /** The arm's reach, px. */
  readonly reach: number;
  /** 0 globe, 1 lantern, 2 bell. */
  readonly head: 0 | 1 | 2;
  /** Brightness, about 0.65 to 1. */
  readonly glow: number;
  /** radians */
  readonly phase: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface RoadPoint {
  readonly x: number;
  readonly y: number;
  /** The light of its post on it, 0 to the post's glow. */
  readonly glow: number;
  /** Index of the post that lights it. */
  readonly post: number;
}

export interface StreetlampLayout {
  readonly posts: readonly Post[];
  /** The lit stretches of the road along the stroke. */
  readonly road: readonly RoadPoint[];
}

/** Posts with hanging lamps along the stroke, and the road they light. */
export function streetlampLayout(stroke: Pick<Stroke, 'points' | 'seed'>): StreetlampLayout {
  const next = seededRandom(stroke.seed);
  const posts: Post[] = [];
  for (const s of resampleStroke(stroke, (q) => 118 + 70 * q.speed)) {
    if (posts.length >= maxPosts) break;
    const v = s.speed;
    const p = s.pressure;
    const height = (80 + 26 * (1 - v) + 10 * next()) * (0.85 + 0.35 * p);
    const reach = height * (0.22 + 0.06 * next());
    const head = Math.floor(3 * next()) as 0 | 1 | 2;
    const phase = 2 * Math.PI * next();
    const side = Math.cos(s.angle) >= 0 ? 1 : -1;
    posts.push({ x: s.x, y: s.y, height, side, reach, head, glow: 0.65 + 0.2 * p + 0.15 * (1 - v), phase, bornAt: s.time + 60 });
  }
  const L = strokeLength(stroke);
  const step = Math.max(18, L / 130);
  const road: RoadPoint[] = [];
  for (let k = 0; k === 0 || k * step <= L; k += 1) {
    const at = pointAtDistance(stroke, k * step);
    let best = 0;
    let post = -1;
    posts.forEach((q, i) => {
      const r = Math.hypot(at.x - (q.x + q.side * q.reach), at.y - q.y) / (roadReach * q.height);
      const strength = Math.max(0, 1 - r * r) * q.glow;
      if (strength > best) {
        best = strength;
        post = i;
      }
    });
    if (post >= 0 && best > 0.02) road.push({ x: at.x, y: at.y, glow: best, post });
  }
  return { posts, road };
}

import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

export type CactusKind = 'column' | 'barrel' | 'paddle';

export interface CactusArm {
  readonly side: number;
  /** fraction of the trunk's height it leaves from */
  readonly at: number;
  readonly reach: number;
  /** height of its top above the ground, px */
  readonly rise: number;
  readonly width: number;
  readonly delay: number;
}

export interface CactusPad {
  /** cactus coordinates of its foot */
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly width: number;
  readonly height: number;
  readonly delay: number;
  readonly depth: number;
}

export interface CactusBloom {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  /** 0 pink, 1 yellow */
  readonly hue: number;
  readonly delay: number;
}

export interface Cactus {
  readonly x: number;
  readonly y: number;
  readonly kind: CactusKind;
  readonly height: number;
  readonly width: number;
  readonly ribs: number;
  readonly tone: number;
  readonly arms: readonly CactusArm[];
  readonly pads: readonly CactusPad[];
  readonly blooms: readonly CactusBloom[];
  readonly phase: number;
  readonly bornAt: number;
}

export interface CactiLayout {
  readonly cacti: readonly Cactus[];
}

export const cactusCap = 40;

/** Vigour of a sample. */
export const cactusVigour = (v: number, p: number) => clamp(0.6 * (1 - v) + 0.5 * p - 0.1);

function kindOf(k: number, r: number, tap: boolean): CactusKind {
  if (tap) return k < 0.4 ? 'barrel' : k < 0.75 ? 'column' : 'paddle';
  if (r < 0.3) return k < 0.85 ? 'barrel' : 'paddle';
  if (r < 0.6) return k < 0.4 ? 'paddle' : k < 0.72 ? 'column' : 'barrel';
  return k < 0.62 ? 'column' : 'paddle';
}

/** Each cactus draws from its own generator, so it keeps its shape as the stroke grows. */
export function cactus(seed: number, i: number, at: Pick<StrokePoint, 'x' | 'y' | 'time'>, r: number, tap: boolean): Cactus {
  const next = seededRandom((seed + Math.imul(2654435761, i + 1)) >>> 0);
  const kind = kindOf(next(), r, tap);
  const tone = Math.floor(3 * next());
  const phase = 2 * Math.PI * next();
  const bornAt = at.time + 40;
  const b = next();
  const hue = next() < 0.55 ? 0 : 1;
  const arms: CactusArm[] = [];
  const pads: CactusPad[] = [];
  const blooms: CactusBloom[] = [];
  let height: number;
  let width: number;
  let ribs = 0;
  if (kind === 'column') {
    height = tap ? 26 + 8 * next() : 30 + 50 * r + 14 * next();
    width = tap ? 13 + 2 * next() : 16 + 7 * r + 3 * next();
    ribs = 3 + Math.floor(2 * r + next());
    if (!tap) {
      const count = Math.min(3, (height > 58 ? (r > 0.78 ? 2 : 1) : 0) + (next() < 0.35 ? 1 : 0));
      let side = next() < 0.5 ? 1 : -1;
      for (let j = 0; j < count; j += 1) {
        const a = 0.3 + 0.16 * j + 0.1 * next();
        arms.push({
          side,
          at: a,
          rise: Math.min(0.93 * height, height * (a + 0.2 + 0.2 * next()) + 14),
          reach: width / 2 + 7 + 7 * next(),
          width: width * (0.55 + 0.1 * next()),
          delay: 420 + 130 * j + 80 * next(),
        });
        side = -side;
      }
    }
    if (b < (tap ? 0.15 : 0.22 + 0.3 * r)) blooms.push({ x: 0, y: -height + 1, radius: 3 + 1.5 * next() + r, hue, delay: 750 + 500 * next() });
    for (const arm of arms) {
      if (next() < 0.35) blooms.push({ x: arm.side * arm.reach, y: -arm.rise + arm.width / 2, radius: 2.4 + 1.2 * next(), hue, delay: 900 + 500 * next() });
    }
  } else if (kind === 'barrel') {
    height = (tap ? 15 : 12 + 16 * r) + 5 * next();
    width = height * (1 + 0.12 * next());
    ribs = 5 + Math.floor(3 * next());
    if (b < 0.5) blooms.push({ x: 0, y: -height, radius: 3.4 + 1.6 * next(), hue, delay: 700 + 500 * next() });
  } else {
    const z = tap ? 15 + 3 * next() : 17 + 8 * r + 3 * next();
    const count = tap ? 1 + Math.floor(2 * next()) : Math.min(6, 2 + Math.floor(3 * r + 1.5 * next()));
    const angle0 = 0.3 * (next() - 0.5);
    pads.push({ x: 0, y: 0, angle: angle0, width: z, height: z * (1.15 + 0.2 * next()), delay: 0, depth: 0 });
    for (let j = 1; j < count; j += 1) {
      let parent = next() < 0.5 ? 0 : Math.floor(next() * j);
      if (pads[parent]!.depth > 2) parent = 0;
      const up = pads[parent]!;
      const sign = next() < 0.5 ? -1 : 1;
      const angle = clamp(up.angle + sign * (0.45 + 0.5 * next()), -1.2, 1.2);
      const shift = 0.3 * up.width * (next() - 0.5);
      const w = up.width * (0.78 + 0.12 * next());
      const top = padPoint(up, 0.82);
      pads.push({
        x: top.x + Math.cos(up.angle) * shift,
        y: top.y + Math.sin(up.angle) * shift,
        angle,
        width: w,
        height: w * (1.15 + 0.2 * next()),
        delay: 180 + 140 * j,
        depth: up.depth + 1,
      });
    }
    for (const pad of pads) {
      const top = padPoint(pad, 0.82);
      const covered = pads.some((o) => o !== pad && Math.hypot(o.x - top.x, o.y - top.y) <= pad.width / 2 + 1);
      if (covered || next() >= (tap ? 0.3 : 0.45)) continue;
      const at = padPoint(pad, 0.96);
      blooms.push({ x: at.x, y: at.y, radius: 2.8 + 1.5 * next(), hue, delay: 800 + 500 * next() });
    }
    height = Math.max(...pads.map((p) => -padPoint(p, 1).y));
    width = Math.max(...pads.map((p) => 2 * (Math.abs(p.x) + p.width / 2)));
  }
  return { x: at.x, y: at.y, kind, height, width, ribs, tone, arms, pads, blooms, phase, bornAt };
}

/** The point a fraction `f` of a pad's height up its axis. */
export function padPoint(pad: Pick<CactusPad, 'x' | 'y' | 'angle' | 'height'>, f: number): { x: number; y: number } {
  return { x: pad.x + Math.sin(pad.angle) * pad.height * f, y: pad.y - Math.cos(pad.angle) * pad.height * f };
}

/** Columns, barrels and paddle cacti every 38 + 30(1 - vigour) px; a tap is one cactus. */
export function cactiLayout(stroke: Pick<Stroke, 'points' | 'seed'>): CactiLayout {
  const pts = stroke.points;
  const first = pts[0];
  if (!first) return { cacti: [] };
  if (strokeLength(stroke) < 12) return { cacti: [cactus(stroke.seed, 0, first, 0.2 + 0.2 * first.pressure, true)] };
  const firstSpeed = pts[1]?.speed ?? first.speed;
  let made = 0;
  const speedOf = (v: number) => (made++ === 0 ? firstSpeed : v);
  const sites = resampleStroke(stroke, (s) => 38 + 30 * (1 - cactusVigour(speedOf(s.speed), s.pressure)));
  const cacti: Cactus[] = [];
  for (const [i, site] of sites.entries()) {
    if (cacti.length >= cactusCap) break;
    const V = cactusVigour(i === 0 ? firstSpeed : site.speed, site.pressure);
    const jitter = seededRandom((stroke.seed ^ Math.imul(2246822507, i + 7)) >>> 0)();
    cacti.push(cactus(stroke.seed, i, site, clamp(V + 0.3 * (jitter - 0.5)), false));
  }
  return { cacti };
}

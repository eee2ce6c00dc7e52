import type { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { sampleAt, type SampleBuffer } from '../../model/pointAtDistance';

/** A point counts as revealed this long after the pen reached it, ms. */
export const revealMs = 40;

/** How far a creature has faded in, 0 to 1, `fadeMs` after its birth. */
export function presenceOf(ageMs: number, fadeMs: number): number {
  return clamp(ageMs / fadeMs);
}

/** The creature's own clock, s; held at 0 under reduced motion. */
export function ownClock(ageMs: number, reduced: boolean): number {
  return reduced ? 0 : Math.max(0, ageMs) / 1000;
}

/** The birth time of a creature whose home lies at distance d: that point's time plus `lag` ms. */
export function timeAtDistance(stroke: Pick<Stroke, 'points'>, d: number): number {
  const points = stroke.points;
  let lo = 0;
  let hi = points.length - 1;
  while (lo < hi) {
    const mid = Math.ceil((lo + hi) / 2);
    if (points[mid]!.distance <= d) lo = mid;
    else hi = mid - 1;
  }
  return points[lo]!.time;
}

/** The mean pressure and speed of the stroke's points. */
export function strokeMeans(stroke: Pick<Stroke, 'points'>): { pressure: number; speed: number } {
  let pressure = 0;
  let speed = 0;
  for (const p of stroke.points) {
    pressure += p.pressure;
    speed += p.speed;
  }
  const n = Math.max(1, stroke.points.length);
  return { pressure: pressure / n, speed: speed / n };
}

/** The number of points revealed at elapsed stroke ms. */
export function revealedCount(points: readonly StrokePoint[], elapsed: number): number {
  let lo = 0;
  let hi = points.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (points[mid]!.time + revealMs <= elapsed) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** A print: where, the stroke's direction there and which side (+1 / -1). */
export interface Print {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly side: number;
  /** The point the print sits beside. */
  readonly px: number;
  readonly py: number;
}

/**
 * Prints at the first `count` points, at least `gap` px apart, alternating
 * sides `offset` px across the stroke.
 */
export function printsAlong(points: readonly StrokePoint[], count: number, gap: number, offset: number): Print[] {
  const prints: Print[] = [];
  let lastAt = -Infinity;
  let ahead = 0;
  for (let i = 0; i < count; i += 1) {
    const p = points[i]!;
    if (prints.length > 0 && p.distance - lastAt < gap) continue;
    lastAt = p.distance;
    ahead = Math.max(ahead, i);
    while (ahead < points.length - 1 && points[ahead]!.distance < p.distance + 5) ahead += 1;
    const q = points[ahead]!;
    const before = points[Math.max(0, i - 1)]!;
    const angle = q !== p ? Math.atan2(q.y - p.y, q.x - p.x) : Math.atan2(p.y - before.y, p.x - before.x);
    const side = prints.length % 2 === 0 ? 1 : -1;
    prints.push({ x: p.x - Math.sin(angle) * offset * side, y: p.y + Math.cos(angle) * offset * side, angle, side, px: p.x, py: p.y });
  }
  return prints;
}

/** The polyline of the first `count` points. */
export function drawTrail(g: Graphics, points: readonly StrokePoint[], count: number, colour: number, width: number, alpha: number): void {
  if (count === 0) return;
  g.moveTo(points[0]!.x, points[0]!.y);
  if (count === 1) g.lineTo(points[0]!.x + 0.01, points[0]!.y);
  for (let i = 1; i < count; i += 1) g.lineTo(points[i]!.x, points[i]!.y);
  g.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
}

/** The lean of a side-view walker: the stroke's slope folded into (-pi/2, pi/2), damped and limited. */
export function lean(angle: number, facing: number, k = 0.5, limit = 0.35): number {
  return clamp(Math.atan(Math.tan(angle)) * k, -limit, limit) * facing;
}

/** Moves `value` towards `target` by rate x dt of the way. */
export function approach(value: number, target: number, rate: number, dt: number): number {
  return value + (target - value) * Math.min(1, rate * dt);
}

export interface Leg {
  readonly upper: number;
  readonly lower: number;
  /** +1 front leg, -1 hind leg. */
  readonly bend: number;
  readonly width: number;
  /** The lower segment's width as a fraction of `width`. */
  readonly lowerWidth: number;
  readonly upperColour: number;
  readonly lowerColour: number;
  /** Paw: x offset and radii as fractions of `width`. */
  readonly paw: readonly [number, number, number];
  readonly pawColour: number;
}

/** One leg of two bones from hip to foot with a paw, knee bent by `bend`. */
export function twoBoneLeg(g: Graphics, hx: number, hy: number, fx: number, fy: number, leg: Leg, alpha: number): void {
  const { upper: a, lower: b, width: w } = leg;
  const reach = Math.min(Math.hypot(fx - hx, fy - hy), a + b - 0.001);
  const base = Math.atan2(fy - hy, fx - hx);
  const denominator = 2 * a * reach;
  const knee = Math.acos(clamp(denominator === 0 ? 1 : (a * a + reach * reach - b * b) / denominator, -1, 1));
  const kx = hx + a * Math.cos(base + leg.bend * knee);
  const ky = hy + a * Math.sin(base + leg.bend * knee);
  g.moveTo(hx, hy).lineTo(kx, ky).stroke({ color: leg.upperColour, width: w, alpha, cap: 'round', join: 'round' });
  g.moveTo(kx, ky)
    .lineTo(fx, fy)
    .stroke({ color: leg.lowerColour, width: w * leg.lowerWidth, alpha, cap: 'round', join: 'round' });
  g.ellipse(fx + w * leg.paw[0], fy - 0.1 * w, w * leg.paw[1], w * leg.paw[2]).fill({ color: leg.pawColour, alpha });
}

/** A gait foot target in body units: swings fore and aft, lifting on its forward half. */
export function footTarget(hipX: number, phase: number, stride: number, fx: number, fy: number): [number, number] {
  return [hipX + Math.sin(phase) * stride * fx, -Math.max(0, Math.cos(phase)) * stride * fy];
}

/**
 * Places a side-view walker at distance d on the stroke, `lift` px above
 * it, drawn at scale S facing +x, turned to `facing`, leaning with the slope;
 * the stroke is read into `here`.
 */
export function placeWalker(g: Container, stroke: Pick<Stroke, 'points'>, here: SampleBuffer, d: number, facing: number, S: number, lift = 0, k = 0.5, limit = 0.35): void {
  const p = sampleAt(stroke, Math.max(0, d), here);
  g.position.set(p.x, p.y - lift);
  g.scale.set(facing * S, S);
  g.rotation = lean(p.angle, facing, k, limit);
}

import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface BushStem {
  /** px from the bush's x at the ground */
  readonly foot: number;
  readonly top: number;
  readonly height: number;
  readonly width: number;
}

export interface BushLeaf {
  /** bush coordinates, origin at the foot */
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  /** 0 back, 1 middle, 2 front */
  readonly layer: number;
  readonly shade: number;
  /** ms after the bush's `bornAt` */
  readonly delay: number;
}

export interface BushDot {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly shade: number;
  readonly turn: number;
  readonly delay: number;
}

export interface Bush {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
  /** crown height above the ground, px */
  readonly lift: number;
  /** 0 none, 1 berries, 2 blossoms */
  readonly fruit: number;
  readonly stems: readonly BushStem[];
  readonly leaves: readonly BushLeaf[];
  readonly dots: readonly BushDot[];
  readonly bornAt: number;
  readonly phase: number;
}

export interface BushesLayout {
  readonly bushes: readonly Bush[];
  readonly phase: number;
}

export const bushCap = 90;
const leafCounts = [16, 14, 13];
const rings: readonly (readonly [number, number])[] = [
  [0.55, 0.92],
  [0.15, 0.82],
  [0, 0.7],
];
const lengthBy = [1.12, 1, 0.92];

/** Base radius of a bush at a sample. */
const baseRadius = (p: number, v: number) => 9 + 9 * p + 9 * (1 - v);

/** Rounded shrubs of three leaf layers, spaced out by speed; a one-point stroke is one bush at 0.8 x. */
export function bushesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BushesLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const pts = stroke.points;
  const single = pts.length === 1;
  const firstSpeed = pts.length > 1 ? pts[1]!.speed : (pts[0]?.speed ?? 0);
  let made = 0;
  const speedOf = (v: number) => (made++ === 0 ? firstSpeed : v);
  const samples = resampleStroke(stroke, (s) => {
    const v = speedOf(s.speed);
    return Math.max(14, baseRadius(s.pressure, v) * (1.1 + 2.2 * v));
  });
  const bushes: Bush[] = [];
  for (const [n, sm] of samples.entries()) {
    if (bushes.length >= bushCap) break;
    const v = n === 0 ? firstSpeed : sm.speed;
    const p = sm.pressure;
    const G = baseRadius(p, v);
    const s = (0.85 + 0.3 * next()) * G * (single ? 0.8 : 1);
    const rx = s;
    const ry = s * (0.74 + 0.1 * next());
    const lift = 2 + 2 * next() + 0.06 * s;
    const across = 0.3 * s * (next() - 0.5);
    const c = -lift - ry;
    const stemCount = 3 + Math.floor(2 * next());
    const stems: BushStem[] = [];
    for (let j = 0; j < stemCount; j += 1) {
      const foot = ((j + 0.5) / stemCount - 0.5) * 0.6 * rx + 2 * (next() - 0.5);
      stems.push({ foot, top: 1.25 * foot + 3 * (next() - 0.5), height: lift + 0.4 * ry, width: 1.2 + 0.7 * next() });
    }
    const leaves: BushLeaf[] = [];
    for (let layer = 0; layer < 3; layer += 1) {
      const count = Math.round(leafCounts[layer]! * clamp((rx / 22) ** 1.3, 0.55, 1.8));
      const [a, b] = rings[layer]!;
      const shrink = layer === 2 ? 0.92 : 1;
      for (let k = 0; k < count; k += 1) {
        const i = Math.sqrt(a * a + next() * (b * b - a * a));
        const phi = layer === 2 ? -Math.PI / 2 - 0.4 + 1.35 * Math.PI * (next() - 0.5) : next() * 2 * Math.PI;
        const x = Math.cos(phi) * i * rx * shrink;
        const y = (c + Math.sin(phi) * i * ry) * shrink;
        const angle = Math.atan2(y - c, x) + 1.1 * (next() - 0.5);
        const length = (0.34 * rx + 3.2) * (0.8 + 0.45 * next()) * lengthBy[layer]!;
        leaves.push({ x, y, angle, length, width: length * (0.58 + 0.14 * next()), layer, shade: next(), delay: 60 + 170 * layer + 260 * next() + 120 * i });
      }
    }
    const r = next();
    const fruit = r < 0.28 ? 0 : r < 0.64 ? 1 : 2;
    const dots: BushDot[] = [];
    if (fruit > 0) {
      const count = Math.round((2 + 0.22 * rx) * (0.7 + 0.6 * next()) * (0.6 + 0.8 * p));
      for (let j = 0; j < count; j += 1) {
        const a = 2 * Math.PI * next();
        const f = 0.3 + 0.6 * next();
        const size = fruit === 1 ? 1.5 + 1.1 * next() : 1.1 + 0.7 * next();
        dots.push({ x: 0.88 * rx * Math.cos(a) * f, y: c + 0.82 * ry * Math.sin(a) * f, size, shade: next(), turn: 2 * Math.PI * next(), delay: 800 + 500 * next() });
      }
    }
    const nx = -Math.sin(sm.angle);
    const ny = Math.cos(sm.angle);
    bushes.push({ x: sm.x + nx * across, y: sm.y + ny * across, rx, ry, lift, fruit, stems, leaves, dots, bornAt: sm.time + 30, phase: 2 * Math.PI * next() });
  }
  return { bushes, phase };
}

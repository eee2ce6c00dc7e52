import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, meanOf, tau, type GroundStroke } from './groundScheme';

export const chipCap = 3000;
export const chipHopMs = 380;
export const gravelDustMs = 800;
const toneSteps = [0.26, 0.46, 0.64, 0.8, 0.9, 1];

/** A chip landing at (x, y) px from (fromX, fromY) with a hop of `hop` px; its corners in px round its centre. */
export interface Chip {
  readonly x: number;
  readonly y: number;
  readonly fromX: number;
  readonly fromY: number;
  readonly hop: number;
  /** Flat (x, y) pairs. */
  readonly corners: readonly number[];
  /** The corner that starts the lit edge. */
  readonly lit: number;
  readonly tone: number;
  readonly glint: boolean;
  readonly phase: number;
  readonly born: number;
}

/** A haze puff (radius px) or a grit speck of the burst at the stroke's start, flying to (dx, dy) px. */
export interface Burst {
  readonly dx: number;
  readonly dy: number;
  readonly radius: number;
  readonly haze: boolean;
}

export interface GravelLayout {
  readonly chips: readonly Chip[];
  readonly start: { readonly x: number; readonly y: number; readonly time: number };
  readonly burst: readonly Burst[];
  readonly phase: number;
  readonly settlesAt: number;
}

function chipShape(rnd: () => number, size: number) {
  const count = 4 + Math.floor(3 * rnd());
  const flat = 0.55 + 0.45 * rnd();
  const turn = tau * rnd();
  const corners: number[] = [];
  let lit = 0;
  let best = -Infinity;
  for (let k = 0; k < count; k += 1) {
    const a = turn + (k / count) * tau;
    const r = size * (0.62 + 0.38 * rnd());
    corners.push(Math.cos(a) * r, Math.sin(a) * r * flat);
  }
  for (let k = 0; k < count; k += 1) {
    const j = (k + 1) % count;
    const facing = -(corners[2 * k]! + corners[2 * j]!) - (corners[2 * k + 1]! + corners[2 * j + 1]!);
    if (facing > best) {
      best = facing;
      lit = k;
    }
  }
  return { corners, lit };
}

function toneOf(r: number): number {
  let k = 0;
  while (k < toneSteps.length - 1 && r >= toneSteps[k]!) k += 1;
  return k;
}

export function gravelLayout(stroke: GroundStroke): GravelLayout {
  const rnd = seededRandom(stroke.seed);
  const first = stroke.points[0]!;
  const chips: Chip[] = [];
  const tap = strokeLength(stroke) < 4;
  const samples = tap ? [] : resampleStroke(stroke, () => 5);
  const phase = tau * rnd();
  const chip = (x: number, y: number, fromX: number, fromY: number, hop: number, size: number, born: number) => {
    const tone = toneOf(rnd());
    const { corners, lit } = chipShape(rnd, size);
    chips.push({ x, y, fromX, fromY, hop, corners, lit, tone, glint: rnd() < 0.07, phase: tau * rnd(), born });
  };
  if (tap) {
    const p = first.pressure;
    const count = 20 + Math.floor(12 * p);
    for (let k = 0; k < count; k += 1) {
      const angle = -Math.PI / 2 + (rnd() + rnd() - 1) * 1.4;
      const distance = rnd() * (20 + 12 * p);
      const x = first.x + Math.cos(angle) * distance;
      const y = first.y + Math.sin(angle) * distance * 0.5 + distance * 0.5;
      chip(x, y, first.x, first.y, 6 + 10 * rnd(), 1.7 + 2.1 * rnd(), first.time + 12 * k);
    }
  }
  for (const a of samples) {
    if (chips.length >= chipCap) break;
    const v = a.speed;
    const p = a.pressure;
    const width = 6 + 8 * (1 - v) + 8 * p;
    const half = width * (1 + 0.18 * Math.sin(0.11 * a.distance + phase) + 0.1 * Math.sin(0.31 * a.distance + 2 * phase));
    const density = clamp(1 - 0.7 * v) * (0.55 + 0.8 * p);
    const count = Math.floor(1.2 + 6.2 * density + rnd());
    const factor = 0.8 + 0.25 * (1 - v) + 0.2 * p;
    const c = Math.cos(a.angle);
    const s = Math.sin(a.angle);
    for (let k = 0; k < count && chips.length < chipCap; k += 1) {
      let across: number;
      let along: number;
      let size: number;
      if (rnd() < 0.11) {
        across = (rnd() < 0.5 ? -1 : 1) * (1.15 + 1.05 * rnd()) * half;
        along = (rnd() - 0.5) * 15;
        size = 0.75;
      } else {
        across = (((rnd() + rnd() + rnd()) / 3) * 2 - 1) * 1.1 * half;
        along = (rnd() - 0.5) * 6;
        size = 1;
      }
      size *= (1.7 + 2.1 * rnd() + (rnd() < 0.05 ? 1.6 : 0)) * factor;
      const born = a.time + 70 * rnd();
      const x = a.x - s * across + c * along;
      const y = a.y + c * across + s * along;
      const back = 2 + 9 * v;
      const fromX = a.x - s * across * 0.2 + c * (along - back);
      const fromY = a.y + c * across * 0.2 + s * (along - back);
      chip(x, y, fromX, fromY, 3 + 9 * v + 6 * rnd(), size, born);
    }
  }
  const c = 0.5 + 0.9 * meanOf(stroke.points, (q) => q.pressure);
  const burst: Burst[] = [];
  const haze = 3 + Math.round(2 * c);
  const grit = 10 + Math.round(8 * c);
  for (let k = 0; k < haze + grit; k += 1) {
    const angle = tau * rnd();
    const reach = (k < haze ? 10 : 14) + 16 * rnd();
    burst.push({ dx: Math.cos(angle) * reach, dy: Math.sin(angle) * reach * 0.6 - 4, radius: k < haze ? 5 + 5 * rnd() : 0.6 + 0.6 * rnd(), haze: k < haze });
  }
  return { chips, start: { x: first.x, y: first.y, time: first.time }, burst, phase, settlesAt: Math.max(latest(chips.map((q) => q.born + 460)), first.time + gravelDustMs) };
}

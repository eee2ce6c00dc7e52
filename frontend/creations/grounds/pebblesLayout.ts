import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, meanOf, tau, type GroundStroke } from './groundScheme';

export const pebbleCap = 420;
const toneWeights = [0.23, 0.15, 0.17, 0.15, 0.11, 0.11, 0.08];

/** A pebble rolling from (fromX, fromY) to its spot (x, y) px over `roll` ms. */
export interface Pebble {
  readonly x: number;
  readonly y: number;
  readonly fromX: number;
  readonly fromY: number;
  readonly radius: number;
  readonly roll: number;
  readonly spin: number;
  readonly squash: number;
  readonly egg: number;
  readonly angle: number;
  readonly tone: number;
  readonly shade: number;
  readonly glint: boolean;
  readonly speckled: boolean;
  readonly phase: number;
  readonly born: number;
}

export interface PebblesLayout {
  readonly pebbles: readonly Pebble[];
  readonly phase: number;
  readonly settlesAt: number;
}

/** How long a pebble rolls to a spot `distance` px away, ms: 240 to 720. */
export function rollMs(distance: number): number {
  return clamp(240 + 7 * distance, 240, 720);
}

function crowding(placed: readonly Pebble[], x: number, y: number, r: number): number {
  let sum = 0;
  for (let i = Math.max(0, placed.length - 40); i < placed.length; i += 1) {
    const o = placed[i]!;
    sum += Math.max(0, 1.15 * o.radius + 1.15 * r - Math.hypot(o.x - x, o.y - y));
  }
  return sum;
}

export function pebblesLayout(stroke: GroundStroke): PebblesLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const pebbles: Pebble[] = [];
  const tap = strokeLength(stroke) < 4;
  const finish = (fromX: number, fromY: number, tx: number, ty: number, radius: number, born: number, glintChance: number) => {
    let best = { x: tx, y: ty, crowd: crowding(pebbles, tx, ty, radius) };
    for (let k = 0; k < 4 && best.crowd > 0; k += 1) {
      const x = tx + (rnd() - 0.5) * 3 * radius;
      const y = ty + (rnd() - 0.5) * 3 * radius;
      const crowd = crowding(pebbles, x, y, radius);
      if (crowd < best.crowd) best = { x, y, crowd };
    }
    const distance = Math.hypot(best.x - fromX, best.y - fromY);
    const spin = (distance / Math.max(radius, 1)) * (rnd() < 0.5 ? -1 : 1);
    const squash = 0.58 + 0.32 * rnd();
    const egg = (rnd() - 0.5) * 0.22;
    const angle = Math.PI * rnd();
    let pick = rnd();
    let tone = 0;
    while (tone < toneWeights.length - 1 && pick >= toneWeights[tone]!) pick -= toneWeights[tone++]!;
    const shade = 2 * rnd() - 1;
    const glint = rnd() < glintChance;
    const speckled = tone === toneWeights.length - 1 || rnd() < 0.08;
    pebbles.push({ x: best.x, y: best.y, fromX, fromY, radius, roll: rollMs(distance), spin, squash, egg, angle, tone, shade, glint, speckled, phase: tau * rnd(), born });
  };
  if (tap) {
    const a = stroke.points[0]!;
    const p = meanOf(stroke.points, (q) => q.pressure);
    const count = 3 + Math.floor(3 * rnd());
    for (let k = 0; k < count; k += 1) {
      const radius = (4.5 + 3.5 * p) * (0.75 + 0.55 * rnd());
      const turn = k * 2.4;
      const out = 4 + 5 * k;
      finish(a.x, a.y, a.x + Math.cos(turn) * out, a.y + Math.sin(turn) * out * 0.8, radius, a.time + 70 * k, 0.3);
    }
  } else {
    for (const a of resampleStroke(stroke, (s) => 8 + 20 * s.speed)) {
      const v = a.speed;
      const p = a.pressure;
      const count = Math.floor(0.9 + 1.8 * p + 0.7 * (1 - v) + rnd());
      for (let k = 0; k < count && pebbles.length < pebbleCap; k += 1) {
        const radius = (2.6 + 4.2 * p + 2.2 * (1 - v)) * (0.65 + 0.7 * rnd());
        const across = (rnd() + rnd() - 1) * (6 + 30 * v + 4 * p);
        const along = (rnd() - 0.5) * 2 * (4 + 8 * v);
        const born = a.time + 20 + 110 * rnd();
        const c = Math.cos(a.angle);
        const s = Math.sin(a.angle);
        finish(a.x, a.y, a.x - s * across + c * along, a.y + c * across + s * along, radius, born, 0.06);
      }
    }
  }
  return { pebbles: byY(pebbles), phase, settlesAt: latest(pebbles.map((q) => q.born + q.roll)) };
}

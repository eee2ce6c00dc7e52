import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const whirlCap = 10;
export const whirlwindTapPx = 4;

export interface WhirlStreak {
  /** Angle rad, climb in heights per second, start of its climb 0 to 1. */
  readonly phase: number;
  readonly climb: number;
  readonly offset: number;
}

export interface Whirl {
  readonly x: number;
  readonly y: number;
  readonly distance: number;
  readonly height: number;
  /** Radius at the top and at the base, px. */
  readonly top: number;
  readonly base: number;
  /** Sideways tilt per unit of height. */
  readonly lean: number;
  /** Spin rad/s (its sign is the stroke's sense of rotation); twist rad over the height. */
  readonly spin: number;
  readonly twist: number;
  readonly streaks: readonly WhirlStreak[];
  /** Orbiting flecks: angle rad, height share. */
  readonly flecks: readonly { readonly angle: number; readonly rise: number }[];
  /** Loops thrown out of the top: period ms, phase 0 to 1. */
  readonly loops: readonly { readonly period: number; readonly phase: number }[];
  readonly bornAt: number;
}

export interface WhirlwindLayout {
  readonly whirls: readonly Whirl[];
  readonly turn: number;
  readonly phase: number;
}

export function whirlwindLayout(stroke: Pick<Stroke, 'points' | 'seed'>): WhirlwindLayout {
  const rand = seededRandom(stroke.seed);
  const turn = rand() < 0.5 ? -1 : 1;
  const phase = 2 * Math.PI * rand();
  const length = strokeLength(stroke);
  const tap = length < whirlwindTapPx;
  const whirls: Whirl[] = [];
  let d = tap ? 0 : Math.min(22, length);
  while (d <= length && whirls.length < whirlCap) {
    const here = pointAtDistance(stroke, d);
    const near = [here, pointAtDistance(stroke, d - 25), pointAtDistance(stroke, d - 50)];
    const speed = near.reduce((sum, p) => sum + p.speed, 0) / 3;
    const pressure = near.reduce((sum, p) => sum + p.pressure, 0) / 3;
    const height = (34 + 40 * (1 - speed) + 34 * pressure + 8 * rand()) * (tap ? 0.66 : 1);
    const top = (0.22 + 0.05 * rand()) * height;
    const lean = clamp(Math.cos(here.angle) * (0.2 + 0.3 * speed) + (rand() - 0.5) * 0.12, -0.5, 0.5);
    const spin = turn * (1.5 + 1.6 * (1 - speed) + 0.9 * pressure);
    const twist = (0.9 + 0.5 * rand()) * 2 * Math.PI;
    const streaks = Array.from({ length: tap ? 7 : 10 }, () => ({ phase: 2 * Math.PI * rand(), climb: 0.1 + 0.1 * rand(), offset: rand() }));
    const flecks = Array.from({ length: 3 }, () => ({ angle: 2 * Math.PI * rand(), rise: 0.25 + 0.5 * rand() }));
    const loops = Array.from({ length: 2 }, () => ({ period: 2600 + 1600 * rand(), phase: rand() }));
    whirls.push({ x: here.x, y: here.y, distance: d, height, top, base: 3 + 0.06 * height, lean, spin, twist, streaks, flecks, loops, bornAt: here.time + 40 });
    if (tap) break;
    d += 100 + 0.6 * height + 40 * rand();
  }
  return { whirls, turn, phase };
}

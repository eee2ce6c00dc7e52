import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxKeys = 140;

export interface Key {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly ornate: number;
  readonly trefoil: boolean;
  readonly collars: number;
  readonly teeth: readonly number[];
  readonly hanging: boolean;
  readonly gold: number;
  readonly spin: number;
  readonly phase: number;
  readonly period: number;
  readonly sparkle: boolean;
  readonly bornAt: number;
}

export interface KeyLayout {
  readonly items: readonly Key[];
  readonly phase: number;
}

const reach = (p: number, v: number) => 28 + 20 * p + 14 * (1 - v);

function key(random: () => number, x: number, y: number, a: number, p: number, v: number, time: number, hanging: boolean, tap: boolean): Key {
  const length = reach(p, v) * (tap ? 1.2 : 0.86 + 0.3 * random());
  const ornate = clamp(0.8 * p + 0.5 * (1 - v) - 0.05 + (random() - 0.5) * 0.22);
  const count = ornate > 0.5 ? 4 : random() < 0.35 ? 4 : 3;
  const teeth = Array.from({ length: count }, () => (random() < 0.5 ? 1 : 0.38 + 0.2 * random()));
  const low = Math.floor(random() * count);
  teeth[low] = 0.3;
  teeth[(low + 1 + Math.floor(random() * (count - 1))) % count] = 1;
  const h = random();
  let angle = a + (random() - 0.5) * 2.4;
  if (h < 0.4) angle += Math.PI;
  else if (h < 0.55) angle += Math.PI / 2;
  const gold = random();
  const spin = (random() < 0.5 ? -1 : 1) * (0.35 + 0.35 * random());
  const phase = 2 * Math.PI * random();
  const period = 5 + 6 * random();
  const sparkle = random() < 0.3;
  return {
    x,
    y,
    angle: hanging ? Math.PI / 2 : angle,
    length,
    ornate,
    trefoil: ornate > 0.55,
    collars: ornate > 0.45 ? 2 : 1,
    teeth,
    hanging,
    gold,
    spin,
    phase,
    period,
    sparkle,
    bornAt: time,
  };
}

export function keyLayout(stroke: MetalStroke): KeyLayout {
  const random = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * random();
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) {
    return { phase, items: [key(random, first.x, first.y - 14, 0, clamp(first.pressure), 0, first.time + 40, true, true)] };
  }
  const items: Key[] = [];
  for (const s of resampleStroke(stroke, (q) => reach(q.pressure, q.speed) * 0.95)) {
    if (items.length >= maxKeys) break;
    const across = (random() - 0.5) * 0.8 * reach(s.pressure, s.speed);
    const hanging = random() < 0.16;
    const x = s.x - Math.sin(s.angle) * across;
    const y = s.y + Math.cos(s.angle) * across;
    items.push(key(random, x, y, s.angle, s.pressure, s.speed, s.time + 40, hanging, false));
  }
  return { phase, items };
}

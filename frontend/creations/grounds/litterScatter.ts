import { clamp } from '../../model/clamp';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

/** An item that falls from (fromX, fromY) to rest at (x, y) px, turned by angle rad, size px; born and falling for `fall`, ms. */
export interface Fallen {
  readonly fromX: number;
  readonly fromY: number;
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  readonly fall: number;
  readonly phase: number;
  readonly born: number;
}

/** Where an item falls from and rests, from its numbers l0 and l1: it starts up to wander / 2 px to either side. */
export function fallingFrom(l: readonly number[], x: number, y: number, dx: number, dy: number, h: number, size: number, born: number, wander: number) {
  return { fromX: x + (l[0]! - 0.5) * wander, fromY: y - h, x: x + dx, y: y + dy, angle: tau * l[1]!, size, born };
}

/**
 * How a kind of litter is scattered; each triple or pair is a sum of terms:
 * base + per pressure p + per slowness (1 - v) + per item number, as named.
 */
export interface LitterRecipe<Item extends Fallen> {
  readonly cap: number;
  /** Sample spacing px: base + per speed. */
  readonly spacing: readonly [number, number];
  readonly tap: {
    /** Items: base + floor(extra x rnd). */
    readonly count: readonly [number, number];
    /** Distance from the point px: base + per l0; squashed to 0.5 vertically. */
    readonly reach: readonly [number, number];
    /** Size px: base + per p + per l1. */
    readonly size: readonly [number, number, number];
    /** Born ms after the point: per item k + per l2. */
    readonly born: readonly [number, number];
    /** Fall height px: base + per l[index]. */
    readonly height: readonly [number, number, number];
  };
  readonly sample: {
    /** Numbers drawn per sample before its items. */
    readonly numbers: number;
    /** Items: floor(base + per p + per slowness + q0). */
    readonly count: readonly [number, number, number];
    /** Spread across px: base + per speed + per p. */
    readonly spread: readonly [number, number, number];
    /** Spread along px: (l1 - 0.5) x this. */
    readonly along: number;
    /** Vertical squash of the spread across. */
    readonly squash: number;
    /** Size px: base + per p + per slowness + per l2. */
    readonly size: readonly [number, number, number, number];
    /** Fall height px: base + per l4. */
    readonly height: readonly [number, number];
    /** Born ms after the sample: per l3. */
    readonly born: number;
  };
  /** The item from its ten numbers l, resting at (x + dx, y + dy) below a fall of h px; distance along the stroke px. */
  readonly item: (l: readonly number[], x: number, y: number, dx: number, dy: number, h: number, size: number, distance: number, born: number) => Item;
}

/**
 * Litter scattered along a stroke, far items first: a tap throws its items in
 * a spiral around the point; a stroke drops a few at every sample, each from
 * ten numbers drawn at once. `phase` turns the tap's spiral.
 */
export function scatterLitter<Item extends Fallen>(stroke: GroundStroke, rnd: () => number, phase: number, recipe: LitterRecipe<Item>): { items: Item[]; settlesAt: number } {
  const { cap, tap, sample: per } = recipe;
  const samples = samplesEvery(stroke, (s) => recipe.spacing[0] + recipe.spacing[1] * s.speed);
  const items: Item[] = [];
  if (samples.length < 2) {
    const s = samples[0]!;
    const count = tap.count[0] + Math.floor(tap.count[1] * rnd());
    for (let k = 0; k < count; k += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const a = phase + 2.4 * k;
      const d = tap.reach[0] + tap.reach[1] * l[0]!;
      const size = tap.size[0] + tap.size[1] * s.pressure + tap.size[2] * l[1]!;
      const h = tap.height[0] + tap.height[1] * l[tap.height[2]]!;
      items.push(recipe.item(l, s.x, s.y, Math.cos(a) * d, 0.5 * Math.sin(a) * d, h, size, 0, s.time + tap.born[0] * k + tap.born[1] * l[2]!));
    }
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (items.length >= cap) break;
    const q = Array.from({ length: per.numbers }, rnd);
    const v = clamp(s.speed);
    const count = Math.floor(per.count[0] + per.count[1] * s.pressure + per.count[2] * (1 - v) + q[0]!);
    const spread = per.spread[0] + per.spread[1] * s.speed + per.spread[2] * s.pressure;
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    for (let i = 0; i < count && items.length < cap; i += 1) {
      const l = Array.from({ length: 10 }, rnd);
      const across = (l[0]! + q[1]! - 1) * spread;
      const along = (l[1]! - 0.5) * per.along;
      const size = per.size[0] + per.size[1] * s.pressure + per.size[2] * (1 - v) + per.size[3] * l[2]!;
      const h = per.height[0] + per.height[1] * l[4]!;
      items.push(recipe.item(l, s.x, s.y, nx * across + ny * along, per.squash * ny * across - nx * along, h, size, s.distance, s.time + per.born * l[3]!));
    }
  }
  items.sort((a, b) => a.y - b.y);
  return { items, settlesAt: latest(items.map((item) => item.born + item.fall)) };
}

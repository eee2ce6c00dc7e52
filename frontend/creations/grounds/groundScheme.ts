import type { Stroke, StrokePoint, StrokeSample } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

/** The stroke as a layout reads it. */
export type GroundStroke = Pick<Stroke, 'points' | 'seed'>;

/** Ms as a very large stroke time: every item fully grown. */
export const finalElapsedMs = 1e7;

/** A generator of its own for one item, so its numbers do not depend on how many items came before. */
export function pointRandom(seed: number, index: number, salt: number): () => number {
  return seededRandom((seed ^ (Math.imul(index + salt, 2654435761) >>> 0)) >>> 0);
}

/** 0 for a fast light stroke, near 1 for a slow heavy one. */
export function soilWeight(speed: number, pressure: number): number {
  return clamp(0.55 * (1 - speed) + 0.55 * pressure - 0.1);
}

/** The ellipse as a closed polygon of n points at equal angles, rotated by `angle`; flat x, y pairs. */
export function ellipsePolygon(x: number, y: number, rx: number, ry: number, angle: number, n: number): number[] {
  const out: number[] = [];
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  for (let i = 0; i < n; i += 1) {
    const a = (i / n) * Math.PI * 2;
    const ex = Math.cos(a) * rx;
    const ey = Math.sin(a) * ry;
    out.push(x + ex * c - ey * s, y + ex * s + ey * c);
  }
  return out;
}

/** The samples every `spacing` px, or the first point alone for an empty stroke. */
export function samplesEvery(stroke: GroundStroke, spacing: (s: StrokeSample) => number): StrokeSample[] {
  return resampleStroke(stroke, spacing);
}

/**
 * A spacing that doubles for every `span` px of stroke past the first, so a
 * long stroke keeps about span / base samples.
 */
export function doublingSpacing(stroke: GroundStroke, base: number, span: number): number {
  const length = Math.max(1, strokeLength(stroke));
  return base * 2 ** Math.max(0, Math.ceil(Math.log2(length / span)));
}

export function meanOf(points: readonly StrokePoint[], value: (p: StrokePoint) => number): number {
  let sum = 0;
  for (const p of points) sum += value(p);
  return points.length > 0 ? sum / points.length : 0;
}

/** The latest of a list of times, ms; 0 for none. */
export function latest(times: Iterable<number>): number {
  let most = 0;
  for (const t of times) most = Math.max(most, t);
  return most;
}

/** A y-ordered copy: far items first. */
export function byY<T extends { readonly y: number }>(items: readonly T[]): T[] {
  return [...items].sort((a, b) => a.y - b.y);
}

export const tau = Math.PI * 2;

import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { normalsOf, rollingSamples, rollingTapPx } from './oceanLayout';

export const waveCrestCap = 44;

export interface StripPoint {
  readonly x: number;
  readonly y: number;
  /** Normal turned toward the viewer (downward on the page). */
  readonly nx: number;
  readonly ny: number;
  readonly distance: number;
  readonly time: number;
  /** Crest height here, px; strip depth px. */
  readonly height: number;
  readonly depth: number;
}

export interface WaveCrest {
  /** Index of its strip point. */
  readonly at: number;
  readonly height: number;
  /** +1 breaks to the right, -1 to the left. */
  readonly facing: number;
  /** Share of a cycle it runs behind the first crest. */
  readonly lag: number;
  /** Blend of the body's two colours, 0 to 1. */
  readonly tone: number;
  readonly time: number;
}

export interface WavesLayout {
  readonly strip: readonly StripPoint[];
  readonly crests: readonly WaveCrest[];
  /** Seconds a crest takes to rise, break and fall. */
  readonly period: number;
}

export function wavesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): WavesLayout {
  const rand = seededRandom(stroke.seed);
  const first = stroke.points[0]!;
  const tap = strokeLength(stroke) < rollingTapPx;
  const tapHeight = 14 + 44 * (1 - first.speed) ** 1.5 + 12 * first.pressure;
  const samples = rollingSamples(stroke, 3.6 * tapHeight);
  const normals = normalsOf(samples).map((n) => (n.ny < 0 ? { nx: -n.nx, ny: -n.ny } : n));
  const raw = samples.map((s) => 14 + 44 * (1 - s.speed) ** 1.5 + 12 * s.pressure);
  const heights = raw.map((_, i) => {
    let sum = 0;
    let n = 0;
    for (let k = i - 5; k <= i + 5; k += 1) {
      const v = raw[Math.min(raw.length - 1, Math.max(0, k))]!;
      sum += v;
      n += 1;
    }
    return sum / n;
  });
  const start = samples[0]!.distance;
  const total = samples[samples.length - 1]!.distance - start;
  const strip = samples.map((s, i) => {
    const depth = 3 + 0.13 * heights[i]!;
    // Round-ended: within twice its depth of either end the strip narrows as a quarter ellipse.
    const m = clamp(Math.min(s.distance - start, total - (s.distance - start)) / (2 * depth));
    return { x: s.x, y: s.y, ...normals[i]!, distance: s.distance, time: s.time, height: heights[i]!, depth: depth * Math.sqrt(1 - (1 - m) ** 2) };
  });
  const indexAt = (d: number) => Math.min(strip.length - 1, Math.max(0, Math.round((d / Math.max(1, total)) * (strip.length - 1))));
  const places: number[] = [];
  if (tap) places.push(total / 2);
  else {
    for (let d = Math.min(total / 2, 1.5 * heights[0]!); d <= total;) {
      places.push(d);
      const h = heights[indexAt(d)]!;
      d += h * (1.8 + 0.9 * clamp((h - 16) / 48));
    }
  }
  const spread = places.length > waveCrestCap ? places.length / waveCrestCap : 1;
  const chosen = spread > 1 ? Array.from({ length: waveCrestCap }, (_, k) => places[Math.floor(k * spread)]!) : places;
  let facing = rand() < 0.5 ? -1 : 1;
  let lag = 0;
  const crests = chosen.map((d) => {
    const at = indexAt(d);
    const p = samples[at]!;
    const dx = Math.cos(p.angle);
    if (Math.abs(dx) > 0.35) facing = dx > 0 ? 1 : -1;
    const crest = { at, height: heights[at]!, facing, lag, tone: rand(), time: p.time };
    lag += 0.15 + 0.06 * rand();
    return crest;
  });
  const meanSpeed = stroke.points.reduce((sum, p) => sum + p.speed, 0) / stroke.points.length;
  return { strip, crests, period: 2.6 + 2.6 * (1 - meanSpeed) };
}

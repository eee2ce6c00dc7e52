import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { bodySampleAt, polylineNormals, type BodySample } from './bodySampleAt';
import { mean, smoothForward, strokeSamples } from './bodySamples';

/** A rivulet shorter than this is left out: the spring is a pool alone, px. */
const minRivuletPx = 10;
export const springLagMs = 30;
export const springGrowMs = 260;
/** The pool grows over this long from the stroke start, ms. */
export const springPoolGrowMs = 450;

export interface RimStone {
  /** Centre, world px; size px; squash 0.6 to 0.85; moss 0.35 to 1. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly squash: number;
  readonly tone: number;
  readonly moss: number;
  /** Whether it sits on the upper half, behind the pool. */
  readonly behind: boolean;
  readonly bornAt: number;
}

export interface SpringBubble {
  /** Offset inside the pool as fractions of its radii; cycle s; phase 0 to 1. */
  readonly u: number;
  readonly v: number;
  readonly cycle: number;
  readonly phase: number;
}

export interface SpringLayout {
  readonly pool: { readonly x: number; readonly y: number; readonly radius: number };
  readonly fullness: number;
  readonly rivulet: readonly BodySample[];
  readonly stones: readonly RimStone[];
  readonly bubbles: readonly SpringBubble[];
  /** Sparkles along the rivulet: distance px, period s, phase 0 to 1. */
  readonly sparkles: readonly { readonly at: number; readonly period: number; readonly phase: number }[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function springLayout(stroke: Pick<Stroke, 'points' | 'seed'>): SpringLayout {
  const random = seededRandom(stroke.seed);
  const phase = random();
  const points = stroke.points;
  const first = points[0]!;
  const fullness = clamp(0.55 * mean(points, (p) => p.pressure) + 0.5 * (1 - mean(points, (p) => p.speed)));
  const radius = 15 + 15 * fullness + 4 * first.pressure;
  const pool = { x: first.x, y: first.y, radius };
  const length = strokeLength(stroke);
  const reach = length * clamp(0.55 + 0.5 * fullness);
  let rivulet: BodySample[] = [];
  if (reach - radius / 2 >= minRivuletPx) {
    const spacing = Math.max(4, reach / 150);
    const path = strokeSamples(stroke, spacing, 1).filter((s) => s.distance >= radius / 2 && s.distance <= reach);
    const normals = polylineNormals(path);
    const o = 3 + 3 * fullness;
    const span = Math.max(1, reach - radius / 2);
    const raw = path.map((p, i) => {
      const d = clamp((p.distance - radius / 2) / span);
      let w = (o * (1 - d) ** 0.55 * (0.75 + 0.5 * p.pressure) * (1 + 0.25 * (1 - p.speed)) + 0.6 * (1 - d) + 0.6) * (1 + 0.08 * Math.sin(p.distance / 17 + phase));
      const a = path[i - 1];
      const b = path[i + 1];
      if (a && b) {
        const turn = Math.abs(Math.atan2(Math.sin(b.angle - a.angle), Math.cos(b.angle - a.angle)));
        const chord = Math.hypot(b.x - a.x, b.y - a.y);
        if (turn > 0.001) w = Math.min(w, (0.45 * chord) / turn);
      }
      return w;
    });
    const widths = smoothForward(raw, 0.6);
    rivulet = path.map((p, i) => ({ x: p.x, y: p.y, ...normals[i]!, radius: widths[i]!, distance: p.distance, time: p.time }));
  }
  const outlet = rivulet[0] ? Math.atan2(rivulet[0].y - first.y, rivulet[0].x - first.x) : undefined;
  const stones: RimStone[] = [];
  const count = 5 + Math.floor(3 * fullness + random());
  for (let k = 0; k < count; k += 1) {
    const angle = (k / count) * Math.PI * 2 + (random() - 0.5) * 0.5;
    const spread = 1.02 + 0.14 * random();
    const size = Math.max(3.4, radius * (0.2 + 0.15 * random()));
    const squash = 0.6 + 0.25 * random();
    const tone = Math.floor(random() * 4);
    const moss = 0.35 + 0.65 * random();
    if (outlet !== undefined && Math.abs(Math.atan2(Math.sin(angle - outlet), Math.cos(angle - outlet))) < 0.5) continue;
    const y = first.y + Math.sin(angle) * radius * 0.78 * spread;
    stones.push({
      x: first.x + Math.cos(angle) * radius * spread,
      y,
      size,
      squash,
      tone,
      moss,
      behind: y < first.y,
      bornAt: 40 + 55 * k,
    });
  }
  const bubbles: SpringBubble[] = [];
  const bubbleCount = 4 + Math.floor(5 * random());
  for (let k = 0; k < bubbleCount; k += 1) {
    bubbles.push({ u: random() * 1.2 - 0.6, v: random() * 0.8 - 0.4, cycle: 1.1 + 1.3 * random(), phase: random() });
  }
  const rivuletLength = rivulet.length > 0 ? rivulet[rivulet.length - 1]!.distance - rivulet[0]!.distance : 0;
  const sparkles = [];
  for (let k = 0; k < Math.min(26, Math.floor(rivuletLength / 18)); k += 1) {
    sparkles.push({ at: random() * rivuletLength, period: 1.8 + 2.5 * random(), phase: random() });
  }
  const lastTime = rivulet.length > 0 ? rivulet[rivulet.length - 1]!.time + 330 : 0;
  return {
    pool,
    fullness,
    rivulet,
    stones,
    bubbles,
    sparkles,
    phase,
    settlesAt: Math.max(lastTime, springPoolGrowMs, 40 + 55 * count + 320),
  };
}

export const springEmpty = 'A rivulet needs at least one point';

export function springSampleAt(samples: readonly BodySample[], distance: number): BodySample {
  return bodySampleAt(samples, distance, springEmpty);
}

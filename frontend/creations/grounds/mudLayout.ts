import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { doublingSpacing, pointRandom, tau, type GroundStroke } from './groundScheme';

export const mudBubbleCap = 36;
export const mudGrowMs = 700;
export const mudSwellMs = 2500;
/** Gloss fades over this long after the last point, ms. */
export const mudDryMs = 15000;

/** A band point: place px, unit normal, width px, edge factors 0.6..1.4, slowness 0..1, distance px, time ms. */
export interface MudPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly width: number;
  readonly left: number;
  readonly right: number;
  readonly slow: number;
  readonly distance: number;
  readonly time: number;
}

/** A lobed puddle of radii rx, ry px turned by angle rad; its ripple widens every `period` ms. */
export interface Puddle {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
  readonly angle: number;
  readonly lobes: readonly number[];
  readonly phase: number;
  readonly period: number;
  readonly born: number;
}

/** A splash drop flying from (fromX, fromY) to (x, y) px. */
export interface Drop {
  readonly fromX: number;
  readonly fromY: number;
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly born: number;
}

/** A bubble at (x, y) px; it shows when rank <= 0.5 + 0.5 wetness. */
export interface Bubble {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly rank: number;
  /** ms */
  readonly period: number;
  /** ms */
  readonly offset: number;
  readonly born: number;
}

export interface MudLayout {
  readonly points: readonly MudPoint[];
  readonly phase: number;
  /** The nine lobe factors of a tap blob. */
  readonly lobes: readonly number[];
  readonly puddles: readonly Puddle[];
  readonly drops: readonly Drop[];
  readonly bubbles: readonly Bubble[];
  readonly tap: boolean;
  readonly lastTime: number;
  readonly settlesAt: number;
}

function lobeFactors(rnd: () => number, spread: number): number[] {
  return Array.from({ length: 9 }, () => 1 + (rnd() - 0.5) * spread);
}

/**
 * One edge's factors. Each point draws from a generator of its own, so the
 * edge already painted keeps its shape as the stroke grows.
 */
function edgeWalk(seed: number, count: number, salt: number): number[] {
  let drift = 0;
  let f = 1;
  return Array.from({ length: count }, (_, i) => {
    drift = 0.85 * drift + (pointRandom(seed, i, salt)() - 0.5) * 0.28;
    f = clamp(f + drift + (1 - f) * 0.06, 0.6, 1.4);
    return f;
  });
}

export function mudLayout(stroke: GroundStroke): MudLayout {
  const rnd = seededRandom(stroke.seed);
  const length = strokeLength(stroke);
  const spacing = doublingSpacing(stroke, 5, 1200);
  const raw = resampleStroke(stroke, () => spacing);
  const left = edgeWalk(stroke.seed, raw.length, 101);
  const right = edgeWalk(stroke.seed, raw.length, 211);
  const points: MudPoint[] = raw.map((s, i) => ({
    x: s.x,
    y: s.y,
    nx: -Math.sin(s.angle),
    ny: Math.cos(s.angle),
    width: 5 + 11 * (1 - s.speed) + 9 * s.pressure,
    left: left[i]!,
    right: right[i]!,
    slow: 1 - s.speed,
    distance: s.distance,
    time: s.time,
  }));
  const phase = tau * rnd();
  const lobes = lobeFactors(rnd, 0.5);
  const tap = points.length < 2;
  const puddles: Puddle[] = [];
  const puddle = (p: MudPoint, size: number, spread: number) => {
    const ax = (rnd() - 0.5) * 0.6 * p.width;
    const ay = (rnd() - 0.5) * 0.6 * p.width;
    const rx = size * (1.05 + 0.3 * rnd());
    const ry = size * (0.65 + 0.25 * rnd());
    puddles.push({
      x: p.x + ax,
      y: p.y + ay,
      rx,
      ry,
      angle: Math.atan2(p.ny, p.nx),
      lobes: lobeFactors(rnd, spread),
      phase: tau * rnd(),
      period: 3600 + 2200 * rnd(),
      born: p.time + 220,
    });
  };
  if (tap) puddle(points[0]!, points[0]!.width * 1.1 + 4, 0.55);
  else {
    const gap = Math.max(70, length / 8);
    let last = -Infinity;
    for (const p of points) {
      if (p.distance - last < gap || p.distance <= gap / 2) continue;
      if (p.slow * 0.6 + (p.width - 5) / 40 <= 0.6) continue;
      if (rnd() >= 0.8) continue;
      last = p.distance;
      puddle(p, p.width * (0.6 + 0.35 * rnd()), 0.3);
    }
  }
  const end = points[points.length - 1]!;
  const dropCount = tap ? 5 + Math.floor(3 * rnd()) : end.slow < 0.5 ? 2 + Math.floor(2 * rnd()) : 0;
  const drops: Drop[] = [];
  for (let k = 0; k < dropCount; k += 1) {
    const angle = tau * rnd();
    const distance = end.width * (1.35 + 0.9 * rnd());
    drops.push({
      fromX: end.x,
      fromY: end.y,
      x: end.x + Math.cos(angle) * distance,
      y: end.y + Math.sin(angle) * distance * 0.8,
      radius: 0.9 + 1.6 * rnd(),
      born: end.time + 160 + 140 * rnd(),
    });
  }
  const bubbles: Bubble[] = [];
  const scale = Math.min(1, 150 / points.length);
  const bubble = (p: MudPoint, g: () => number) => {
    const across = (g() - 0.5) * 1.3 * p.width;
    bubbles.push({
      x: p.x + p.nx * across,
      y: p.y + p.ny * across,
      radius: 1.4 + 1.8 * g() + 0.08 * p.width,
      rank: g(),
      period: 3200 + 3600 * g(),
      offset: 6000 * g(),
      born: p.time + 500,
    });
  };
  points.forEach((p, i) => {
    const g = pointRandom(stroke.seed, i, 307);
    if (bubbles.length < mudBubbleCap && g() < (0.06 + 0.22 * p.slow) * scale) bubble(p, g);
  });
  for (let j = 0; bubbles.length < 4; j += 1) {
    const g = pointRandom(stroke.seed, j, 401);
    bubble(points[Math.floor(g() * points.length)]!, g);
  }
  const lastTime = stroke.points[stroke.points.length - 1]!.time;
  return { points, phase, lobes, puddles, drops, bubbles, tap, lastTime, settlesAt: lastTime + 40 + mudGrowMs + mudSwellMs };
}

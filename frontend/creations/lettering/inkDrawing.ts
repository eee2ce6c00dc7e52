import type { Graphics } from 'pixi.js';
import type { InkContext, Trace, TraceDot } from './InkStyle';

/** The drawing helpers the inks share; each draws a trace polyline by polyline between lifts. */

/** The trace's polylines: a new one starts at every dot with `lift`. */
export function tracePolylines(trace: Trace): TraceDot[][] {
  const out: TraceDot[][] = [];
  let current: TraceDot[] = [];
  for (const dot of trace.dots) {
    if (dot.lift && current.length > 0) {
      out.push(current);
      current = [];
    }
    current.push(dot);
  }
  if (current.length > 0) out.push(current);
  return out;
}

interface Spot {
  readonly x: number;
  readonly y: number;
}

function strokeLine(g: Graphics, spots: readonly Spot[], width: number, colour: number, alpha: number, cap: 'round' | 'square'): void {
  if (spots.length === 0 || width <= 0 || alpha <= 0) return;
  if (spots.length === 1) {
    const only = spots[0]!;
    if (cap === 'square') g.rect(only.x - width / 2, only.y - width / 2, width, width).fill({ color: colour, alpha });
    else g.circle(only.x, only.y, width / 2).fill({ color: colour, alpha });
    return;
  }
  g.moveTo(spots[0]!.x, spots[0]!.y);
  for (let i = 1; i < spots.length; i += 1) g.lineTo(spots[i]!.x, spots[i]!.y);
  g.stroke({ width, color: colour, alpha, cap, join: 'round' });
}

/** A round-capped, round-joined line (square caps when asked); a polyline of one dot is a disc. */
export function path(g: Graphics, trace: Trace, width: number, colour: number, alpha = 1, cap: 'round' | 'square' = 'round'): void {
  for (const line of tracePolylines(trace)) strokeLine(g, line, width, colour, alpha, cap);
}

/** Three paths of width x spread, x 0.6 spread and x 0.28 spread at alpha x 0.07, 0.11 and 0.18. */
export function glowPath(g: Graphics, trace: Trace, width: number, colour: number, alpha = 1, spread = 3): void {
  path(g, trace, width * spread, colour, alpha * 0.07);
  path(g, trace, width * 0.6 * spread, colour, alpha * 0.11);
  path(g, trace, width * 0.28 * spread, colour, alpha * 0.18);
}

/** Segments of three dots, each coloured by `colourOf` its first dot. */
export function colourPath(g: Graphics, trace: Trace, width: number, colourOf: (dot: TraceDot) => number, alpha = 1): void {
  for (const line of tracePolylines(trace)) {
    if (line.length === 1) {
      strokeLine(g, line, width, colourOf(line[0]!), alpha, 'round');
      continue;
    }
    for (let i = 0; i < line.length - 1; i += 2) strokeLine(g, line.slice(i, i + 3), width, colourOf(line[i]!), alpha, 'round');
  }
}

/** The path moved along each dot's normal by `offsetOf` the dot, px. */
export function offsetPath(g: Graphics, trace: Trace, width: number, colour: number, offsetOf: (dot: TraceDot) => number, alpha = 1): void {
  for (const line of tracePolylines(trace)) {
    const moved = line.map((d) => {
      const k = offsetOf(d);
      return { x: d.x + d.nx * k, y: d.y + d.ny * k };
    });
    strokeLine(g, moved, width, colour, alpha, 'round');
  }
}

/**
 * A band of quadrilaterals between neighbouring dots, each end as wide as
 * `widthOf` its dot, coloured by the later dot; round joints when opaque.
 */
export function ribbon(g: Graphics, trace: Trace, widthOf: (dot: TraceDot) => number, colourOf: (dot: TraceDot) => number, alpha = 1): void {
  for (const line of tracePolylines(trace)) {
    if (line.length === 1) {
      const only = line[0]!;
      const w = widthOf(only);
      if (w > 0) g.circle(only.x, only.y, w / 2).fill({ color: colourOf(only), alpha });
      continue;
    }
    let prevHalf = widthOf(line[0]!) / 2;
    for (let i = 1; i < line.length; i += 1) {
      const a = line[i - 1]!;
      const b = line[i]!;
      const half = widthOf(b) / 2;
      const colour = colourOf(b);
      g.poly([
        a.x + a.nx * prevHalf,
        a.y + a.ny * prevHalf,
        b.x + b.nx * half,
        b.y + b.ny * half,
        b.x - b.nx * half,
        b.y - b.ny * half,
        a.x - a.nx * prevHalf,
        a.y - a.ny * prevHalf,
      ]).fill({ color: colour, alpha });
      if (alpha >= 1 && half > 0.5) g.circle(b.x, b.y, half).fill({ color: colour, alpha });
      prevHalf = half;
    }
  }
}

/**
 * A line from (x0, y0) to (x1, y1) in `segments` pieces, each inner point moved
 * sideways by (hash(i) - 0.5) x 2 x jitter px.
 */
export function jaggedLine(
  g: Graphics,
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  width: number,
  colour: number,
  alpha: number,
  jitter: number,
  hash: (i: number) => number,
  segments = 6,
): void {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const length = Math.hypot(dx, dy) || 1;
  const nx = -dy / length;
  const ny = dx / length;
  const spots: Spot[] = [{ x: x0, y: y0 }];
  for (let i = 1; i < segments; i += 1) {
    const f = i / segments;
    const k = (hash(i) - 0.5) * 2 * jitter;
    spots.push({ x: x0 + dx * f + nx * k, y: y0 + dy * f + ny * k });
  }
  spots.push({ x: x1, y: y1 });
  strokeLine(g, spots, width, colour, alpha, 'round');
}

/** Unless reduced, fn(dot, age fraction, index) for every dot at `spacing` px younger than `durationMs`. */
export function freshMarks(c: InkContext, spacing: number, durationMs: number, fn: (dot: TraceDot, f: number, index: number) => void): void {
  if (c.reduced) return;
  c.each(spacing, (dot, index) => {
    const age = c.age(dot);
    if (age >= 0 && age < durationMs) fn(dot, age / durationMs, index);
  });
}

/** HSL (hue in degrees, saturation and lightness 0 to 1) as a 24-bit colour, by the standard rule. */
export function hsl(h: number, s: number, l: number): number {
  const hue = (((h % 360) + 360) % 360) / 360;
  const sat = Math.min(1, Math.max(0, s));
  const light = Math.min(1, Math.max(0, l));
  const q = light < 0.5 ? light * (1 + sat) : light + sat - light * sat;
  const p = 2 * light - q;
  const channel = (t0: number): number => {
    let t = t0;
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1 / 6) return p + (q - p) * 6 * t;
    if (t < 1 / 2) return q;
    if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
    return p;
  };
  const r = Math.round(channel(hue + 1 / 3) * 255);
  const g = Math.round(channel(hue) * 255);
  const b = Math.round(channel(hue - 1 / 3) * 255);
  return (r << 16) | (g << 8) | b;
}

/**
 * The inks' stable hash of a seed, i and k, 0 to 1:
 * x = seed XOR (i + 1) x 2654435761 XOR (k + 7) x 2246822507, then two
 * xor-shift-multiply rounds, all in wrapping 32-bit arithmetic.
 */
export function inkHash(seed: number, i: number, k = 0): number {
  let x = (seed ^ Math.imul(i + 1, 2654435761) ^ Math.imul(k + 7, 2246822507)) >>> 0;
  x = Math.imul(x ^ (x >>> 16), 2146121005) >>> 0;
  x = Math.imul(x ^ (x >>> 15), 2221713035) >>> 0;
  return ((x ^ (x >>> 16)) >>> 0) / 4294967296;
}

import type { Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';

/** Light comes from the upper left. */
export const lightX = -0.54;
export const lightY = -0.84;

/** Strokes shorter than this are taps, px. */
export const tapPx = 12;

export type MetalStroke = Pick<Stroke, 'points' | 'seed'>;

/** A damped spring that rises from 0 to rest at 1 with an overshoot. */
export const dampedSpring = (t: number, a: number, b: number): number => 1 - Math.exp(-a * t) * Math.cos(b * t);

/** A damped swing round 0. */
export const dampedSwing = (t: number, a: number, b: number): number => Math.exp(-a * t) * Math.sin(b * t);

/** The golden-ratio step that spreads per-index seeds. */
const indexStep = 2654435761;

/** Panel i's own generator: seed + (i + 1) x step, mod 2^32. */
export function gateRandom(seed: number, i: number): () => number {
  return seededRandom(Number((BigInt(seed >>> 0) + BigInt(i + 1) * BigInt(indexStep)) % 4294967296n));
}

/** Piece i's own generator: seed XOR ((i + 1) x step mod 2^32), unsigned. */
export function chimeRandom(seed: number, i: number): () => number {
  const mixed = Number((BigInt(i + 1) * BigInt(indexStep)) % 4294967296n);
  return seededRandom(((seed >>> 0) ^ mixed) >>> 0);
}

/** Each pass replaces a value by (previous + 2 value + next) / 4, neighbours clamped to the ends. */
export function smoothValues(values: readonly number[], passes: number, keepEnds = true): number[] {
  let out = [...values];
  const n = out.length;
  for (let pass = 0; pass < passes && n > 2; pass += 1) {
    const prev = out;
    out = prev.map((v, i) => (prev[Math.max(0, i - 1)]! + 2 * v + prev[Math.min(n - 1, i + 1)]!) / 4);
    if (keepEnds) {
      out[0] = prev[0]!;
      out[n - 1] = prev[n - 1]!;
    }
  }
  return out;
}

export interface ProfilePoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly width: number;
  readonly distance: number;
  readonly time: number;
}

/** Profile points: the normal at i from the direction i - 1 to i + 1, distances accumulated. */
export function profilePoints(xs: readonly number[], ys: readonly number[], widths: readonly number[], times: readonly number[]): ProfilePoint[] {
  const n = xs.length;
  let distance = 0;
  return xs.map((x, i) => {
    const a = Math.max(0, i - 1);
    const b = Math.min(n - 1, i + 1);
    const angle = Math.atan2(ys[b]! - ys[a]!, xs[b]! - xs[a]!);
    if (i > 0) distance += Math.hypot(x - xs[i - 1]!, ys[i]! - ys[i - 1]!);
    return { x, y: ys[i]!, nx: -Math.sin(angle), ny: Math.cos(angle), width: widths[i]!, distance, time: times[i]! };
  });
}

const curlStep = 0.28;

/** A spiral from (x, y) along `heading`, turning to `side` for `turns` turns, its radius moving from start to end. */
export function curlSpiral(x: number, y: number, heading: number, side: number, startRadius: number, endRadius: number, turns: number): { x: number; y: number }[] {
  const total = turns * 2 * Math.PI;
  const out = [{ x, y }];
  let h = heading;
  for (let a = 0; a < total; a += curlStep) {
    const radius = startRadius + (endRadius - startRadius) * Math.min(1, a / total);
    h += side * curlStep;
    const chord = h - side * curlStep * 0.5;
    x += Math.cos(chord) * radius * curlStep;
    y += Math.sin(chord) * radius * curlStep;
    out.push({ x, y });
  }
  return out;
}

/** The difference of two angles wrapped into (-pi, pi]. */
export function wrapAngle(a: number): number {
  let d = a % (2 * Math.PI);
  if (d <= -Math.PI) d += 2 * Math.PI;
  if (d > Math.PI) d -= 2 * Math.PI;
  return d;
}

/** Samples of the stroke `spacing` px apart. */
export const samplesEvery = (stroke: MetalStroke, spacing: (s: StrokeSample) => number): StrokeSample[] => resampleStroke(stroke, spacing);

/** A glint star: a warm halo, a white core and a white cross of thin lines. */
export function glintStar(g: Graphics, x: number, y: number, halo: number, core: number, cross: number, strength: number, haloColour = 0xfff8ec): void {
  if (strength <= 0.01) return;
  g.circle(x, y, halo).fill({ color: haloColour, alpha: 0.2 * strength });
  g.circle(x, y, core).fill({ color: 0xffffff, alpha: Math.min(1, strength) });
  const c = cross * strength;
  g.moveTo(x - c, y)
    .lineTo(x + c, y)
    .moveTo(x, y - c)
    .lineTo(x, y + c);
  g.stroke({ color: 0xffffff, width: 0.8, alpha: Math.min(1, strength), cap: 'round' });
}

/** How far any metal draws past its stroke's points (arch sparks reach furthest), px. */
export const metalReach = 200;

/** An empty Graphics is hidden, so the view's bounds never reach the origin. */
export function showIfDrawn(...layers: Graphics[]): void {
  for (const g of layers) {
    const box = g.context.bounds;
    g.visible = box.width > 0 || box.height > 0;
  }
}

/** mixColour(a, b, k) worked out without making anything, for colours set every frame. */
export function mixed(a: number, b: number, k: number): number {
  return (mixChannel(a, b, k, 16) << 16) | (mixChannel(a, b, k, 8) << 8) | mixChannel(a, b, k, 0);
}

function mixChannel(a: number, b: number, k: number, shift: number): number {
  const ca = (a >> shift) & 0xff;
  const cb = (b >> shift) & 0xff;
  return Math.round(ca + (cb - ca) * k);
}

/**
 * The scheme every light shares. A kind plugs in with:
 * - a row in `lightTable` (its cap, growth G, delay D and ramp I in ms, and
 *   its layers bottom to top, `add` marking the additive ones);
 * - a pure layout `<kind>Layout(stroke)` returning fixtures ({x, y, bornAt}
 *   and its own fields) and, for the polyline kinds, points with their stroke
 *   `time`, built with `fixturesAlong`, `polylineAlong` and `next`;
 * - a view extending `LightView` (LightView.ts) that names its layout, draws a
 *   growing fixture into the layers' `moving` Graphics and glow pools each
 *   frame, and, once the fixture has settled, draws its still shapes once and
 *   returns an animator that only moves what it made (alpha, scale, rotation);
 * - its line in lightViews.ts and in the layout table of lights.test.ts.
 * Every motion is a function of the fixture clock, so a light stands still
 * while its stroke clock stands.
 */
import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { easeOutCubic } from '../drawing/easing';
import { gateRandom, smoothValues } from '../metals/metalScheme';

export const lightKinds = [
  'torch',
  'lamp',
  'oillamp',
  'bulb',
  'flash',
  'spot',
  'chandelier',
  'candelabra',
  'neon',
  'streetlamp',
  'beacon',
  'sunbeam',
  'moonbeam',
  'glowstick',
  'strobe',
] as const;
export type LightKind = (typeof lightKinds)[number];

/** One layer of a light view; `add`: drawn with the additive light blend. */
export interface LightLayerRow {
  readonly name: string;
  readonly add: boolean;
}

/** A kind's row of the family table. */
export interface LightRow {
  /** fixtures at most (for the one-fixture kinds, 1) */
  readonly cap: number;
  /** growth G: a fixture rises, drops or extends over this, ms */
  readonly growMs: number;
  /** delay D: the light comes on this long after the fixture is born, ms */
  readonly delayMs: number;
  /** ramp I: the light comes up over this, ms */
  readonly lightMs: number;
  /** strokes shorter than this are taps, px (0: a one-point stroke is simply one fixture) */
  readonly tapPx: number;
  /** bottom to top */
  readonly layers: readonly LightLayerRow[];
  /** the layer its polyline is drawn in; the first when left out */
  readonly polyline?: string;
}

const add = (name: string): LightLayerRow => ({ name, add: true });
const plain = (name: string): LightLayerRow => ({ name, add: false });

/** The family table. Kinds without their own light ramp carry the timing their drawing uses. */
export const lightTable: Readonly<Record<LightKind, LightRow>> = {
  torch: { cap: 40, growMs: 380, delayMs: 300, lightMs: 520, tapPx: 0, layers: [add('light'), plain('smoke'), plain('wood'), plain('fire')] },
  lamp: { cap: 30, growMs: 380, delayMs: 300, lightMs: 650, tapPx: 0, layers: [add('light'), plain('stands'), plain('shades')] },
  oillamp: { cap: 32, growMs: 380, delayMs: 320, lightMs: 700, tapPx: 0, layers: [add('light'), plain('glass'), plain('metal'), plain('fire')] },
  bulb: { cap: 60, growMs: 380, delayMs: 160, lightMs: 900, tapPx: 12, layers: [add('light'), plain('wire'), plain('glass'), plain('lit')], polyline: 'wire' },
  flash: { cap: 24, growMs: 500, delayMs: 0, lightMs: 500, tapPx: 0, layers: [add('light'), plain('stars')] },
  spot: { cap: 24, growMs: 360, delayMs: 280, lightMs: 600, tapPx: 12, layers: [add('light'), plain('rail'), plain('cans'), add('dust')], polyline: 'rail' },
  chandelier: {
    cap: 14,
    growMs: 380,
    delayMs: 280,
    lightMs: 650,
    tapPx: 24,
    layers: [add('light'), plain('chain'), plain('metal'), plain('crystal'), plain('flames'), add('glints')],
    polyline: 'metal',
  },
  candelabra: { cap: 14, growMs: 420, delayMs: 340, lightMs: 480, tapPx: 0, layers: [add('light'), plain('metal'), plain('wax'), plain('fire')] },
  neon: { cap: 1, growMs: 0, delayMs: 90, lightMs: 0, tapPx: 14, layers: [add('halo'), plain('glass'), plain('gas'), plain('fittings')] },
  streetlamp: { cap: 12, growMs: 420, delayMs: 360, lightMs: 800, tapPx: 0, layers: [add('light'), plain('posts'), plain('lamps'), add('moths')] },
  beacon: { cap: 8, growMs: 520, delayMs: 420, lightMs: 900, tapPx: 0, layers: [add('light'), plain('trail'), plain('towers'), add('lamps'), add('signal')], polyline: 'trail' },
  sunbeam: { cap: 30, growMs: 900, delayMs: 0, lightMs: 900, tapPx: 0, layers: [plain('shafts'), plain('seam'), add('dust')], polyline: 'seam' },
  moonbeam: {
    cap: 26,
    growMs: 1100,
    delayMs: 0,
    lightMs: 1100,
    tapPx: 0,
    layers: [plain('wash'), plain('edge'), plain('threads'), plain('rings'), add('motes')],
    polyline: 'edge',
  },
  glowstick: { cap: 40, growMs: 260, delayMs: 0, lightMs: 260, tapPx: 12, layers: [add('light'), plain('plastic'), add('glow')] },
  strobe: { cap: 24, growMs: 380, delayMs: 0, lightMs: 380, tapPx: 0, layers: [add('light'), plain('stands'), add('lenses')] },
};

/** The chandelier's second cap: crystal drops at most. */
export const chandelierDropCap = 44;

/** Every light fixture: its place (world px) and its stroke time of birth (ms). */
export interface LightFixture {
  readonly x: number;
  readonly y: number;
  readonly bornAt: number;
}

/** A point of a light's polyline (cord, rail, trail, seam, edge, arm, tube): world px and its stroke time, ms. */
export interface PolylinePoint {
  readonly x: number;
  readonly y: number;
  readonly time: number;
}

/** What a light's stroke is read for. */
export type LightStroke = Pick<Stroke, 'points' | 'seed'>;

/** The stroke's generator: `next()` draws the next number. */
export const strokeRandom = (stroke: LightStroke): (() => number) => seededRandom(stroke.seed);

/** Item i's own generator: seed + 2654435761 (i + 1), mod 2^32. */
export const itemRandom = (seed: number, i: number): (() => number) => gateRandom(seed, i);

/** Passes of [1, 2, 1] / 4 with the ends kept. */
export const smoothList = (values: readonly number[], passes: number): number[] => smoothValues(values, passes, true);

/**
 * Fixtures at samples `spacing(sample)` px apart, made in stroke order while
 * fewer than `cap`; samples past the cap make nothing and draw no numbers.
 */
export function fixturesAlong<F>(stroke: LightStroke, spacing: (s: StrokeSample) => number, cap: number, make: (s: StrokeSample, index: number) => F): F[] {
  const out: F[] = [];
  for (const s of resampleStroke(stroke, spacing)) {
    if (out.length >= cap) break;
    out.push(make(s, out.length));
  }
  return out;
}

/** The stroke at distances 0, step, 2 step, ... up to its length, step = max(minPx, L / parts). */
export function polylineAlong(stroke: LightStroke, minPx: number, parts: number): StrokeSample[] {
  const length = strokeLength(stroke);
  const step = Math.max(minPx, length / parts);
  const out: StrokeSample[] = [];
  for (let d = 0; d <= length + 1e-9; d += step) out.push(pointAtDistance(stroke, d));
  return out;
}

/** Whether the stroke is a tap of the kind. */
export const isTap = (stroke: LightStroke, kind: LightKind): boolean => stroke.points.length === 1 || strokeLength(stroke) < lightTable[kind].tapPx;

/** Side the stroke goes at a sample: +1 when cos θ >= 0. */
export const sideOf = (s: StrokeSample): number => (Math.cos(s.angle) >= 0 ? 1 : -1);

/** Growth a = easeOutCubic(clamp(τ / G)). */
export const growthOf = (tau: number, growMs: number): number => (growMs <= 0 ? 1 : easeOutCubic(clamp(tau / growMs)));

/** Light l = easeOutCubic(clamp((τ - D) / I)). */
export const lightOf = (tau: number, delayMs: number, lightMs: number): number => (lightMs <= 0 ? (tau >= delayMs ? 1 : 0) : easeOutCubic(clamp((tau - delayMs) / lightMs)));

/** The fixture clock c = max(0, τ) / 1000 s. */
export const fixtureClock = (tau: number): number => Math.max(0, tau) / 1000;

/**
 * A pop: 0 before 0 s and after `endS`; smoothstep(τ / riseS) up to riseS;
 * then exp(-(τ - riseS) / fallS). τ in s.
 */
export function popCurve(tauS: number, riseS: number, fallS: number, endS: number): number {
  if (tauS < 0 || tauS > endS) return 0;
  if (tauS <= riseS) {
    const k = clamp(tauS / riseS);
    return k * k * (3 - 2 * k);
  }
  return Math.exp(-(tauS - riseS) / fallS);
}

/** A non-negative remainder. */
export const wrap = (value: number, cycle: number): number => ((value % cycle) + cycle) % cycle;

/**
 * A teardrop flame from a base (x, y) to a tip (tx, y - h), half-width w, traced
 * into g for the caller to fill. `lower` and `upper` are the half-widths at a
 * quarter and three quarters of the height as fractions of w (1.1 and 0.7 by
 * default); `shoulder` moves the upper shoulders across (px).
 */
export function flameShape(g: Graphics, x: number, y: number, tx: number, h: number, w: number, lower = 1.1, upper = 0.7, shoulder = 0.3 * (tx - x)): void {
  g.moveTo(x, y);
  g.bezierCurveTo(x - lower * w, y - 0.25 * h, x - upper * w + shoulder, y - 0.75 * h, tx, y - h);
  g.bezierCurveTo(x + upper * w + shoulder, y - 0.72 * h, x + lower * w, y - 0.25 * h, x, y);
  g.closePath();
}

/** How far any light draws past its stroke's points (spot beams and torch glows reach furthest), px. */
export const lightReach = 260;

/** One pass of a polyline drawn several times over: its shift down (px), colour, width (px) and alpha. */
export type PolylinePass = readonly [dy: number, colour: number, width: number, alpha: number];

/** Strokes the first `count` points once per pass, each shifted down by its pass's dy, with round caps and joins. */
export function strokePasses(g: Graphics, points: readonly PolylinePoint[], count: number, passes: readonly PolylinePass[]): void {
  for (const [dy, colour, width, alpha] of passes) {
    g.moveTo(points[0]!.x, points[0]!.y + dy);
    for (let i = 1; i < count; i += 1) g.lineTo(points[i]!.x, points[i]!.y + dy);
    g.stroke({ color: colour, width, alpha, join: 'round', cap: 'round' });
  }
}

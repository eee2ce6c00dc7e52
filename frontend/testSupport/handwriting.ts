import type { StrokePoint } from '../model/Stroke';
import type { GlyphPolyline } from '../creations/lettering/glyphPath';

/** How a generated hand writes: clean, wobbly, or slanted like quick italics. */
export type Hand = 'clean' | 'wobbly' | 'slanted';

export const hands: readonly Hand[] = ['clean', 'wobbly', 'slanted'];

/** One generated stroke: its start on the page clock and its pointer points. */
export interface WrittenStroke {
  readonly startedAt: number;
  readonly points: readonly StrokePoint[];
}

export interface WritingOptions {
  /** letter height, px */
  readonly height?: number;
  /** top left corner of the letter box, px */
  readonly x?: number;
  readonly y?: number;
  /** page clock ms of the first press */
  readonly startedAt?: number;
}

/** A small seeded generator, 0 to 1. */
export function seededRandom(seed: number): () => number {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Pointer events arrive this often, ms. */
const pointerMs = 8;
/** A hand's pen speed on the page, px per ms. */
const penSpeed = 0.45;
/** Pen-up time between the strokes of one letter, ms. */
const liftMs = 180;

interface Pt {
  x: number;
  y: number;
}

/** Points every `step` px along a polyline, ends included. */
function along(line: readonly Pt[], step: number): Pt[] {
  const out: Pt[] = [{ ...line[0]! }];
  let carried = 0;
  for (let i = 1; i < line.length; i += 1) {
    const p = line[i - 1]!;
    const q = line[i]!;
    const length = Math.hypot(q.x - p.x, q.y - p.y);
    let at = step - carried;
    while (at < length) {
      out.push({ x: p.x + ((q.x - p.x) * at) / length, y: p.y + ((q.y - p.y) * at) / length });
      at += step;
    }
    carried = length - (at - step);
  }
  const last = line[line.length - 1]!;
  const end = out[out.length - 1]!;
  if (Math.hypot(last.x - end.x, last.y - end.y) > 0.01) out.push({ ...last });
  return out;
}

/** Smooth noise: a few sines of random phase, about -1 to 1. */
function smoothNoise(random: () => number): (t: number) => number {
  const waves = [0, 1, 2].map(() => ({ f: 0.02 + random() * 0.05, p: random() * Math.PI * 2, w: 0.5 + random() * 0.5 }));
  const total = waves.reduce((s, w) => s + w.w, 0);
  return (t) => waves.reduce((s, w) => s + w.w * Math.sin(t * w.f + w.p), 0) / total;
}

/** Turns pen positions into pointer points: time at the hand's speed with a little jitter, pressure rising then easing. */
function toStroke(path: readonly Pt[], startedAt: number, random: () => number): WrittenStroke {
  const points: StrokePoint[] = [];
  let time = 0;
  let distance = 0;
  path.forEach((p, i) => {
    if (i > 0) {
      const step = Math.hypot(p.x - path[i - 1]!.x, p.y - path[i - 1]!.y);
      distance += step;
      time += Math.max(1, Math.round(step / penSpeed + (random() - 0.5) * 3));
    }
    const k = path.length > 1 ? i / (path.length - 1) : 0;
    const pressure = Math.min(1, Math.max(0, 0.35 + 0.3 * Math.sin(Math.PI * Math.min(1, k * 1.4)) + (random() - 0.5) * 0.05));
    points.push({ x: p.x, y: p.y, time, pressure, speed: 0.4, distance });
  });
  return { startedAt, points };
}

/**
 * A glyph skeleton written by a hand at `height` px: the skeleton's unit box
 * becomes a letter box 0.75 as wide as high; each polyline becomes one stroke
 * of pointer points about every 3.6 px. The wobbly hand shakes and rounds
 * its corners; the slanted hand leans about 14 degrees, a little narrower.
 */
export function writeGlyph(polylines: readonly GlyphPolyline[], hand: Hand, seed: number, options: WritingOptions = {}): WrittenStroke[] {
  const random = seededRandom(seed);
  const height = options.height ?? 120;
  const width = height * (0.75 + (random() - 0.5) * 0.1);
  const left = options.x ?? 100;
  const top = options.y ?? 100;
  const slant = hand === 'slanted' ? Math.tan(((12 + random() * 4) * Math.PI) / 180) : 0;
  const squeeze = hand === 'slanted' ? 0.88 : 1;
  const place = (p: { x: number; y: number }): Pt => ({
    x: left + (p.x * width * squeeze + (1 - p.y) * height * slant),
    y: top + p.y * height,
  });
  const shake = hand === 'wobbly' ? height * 0.025 : height * 0.004;
  const noiseX = smoothNoise(random);
  const noiseY = smoothNoise(random);
  let startedAt = options.startedAt ?? 1000;
  const strokes: WrittenStroke[] = [];
  for (const line of polylines) {
    let path = along(line.map(place), pointerMs * penSpeed);
    if (hand === 'wobbly') {
      // a hand rounds its corners: average each point with its neighbours
      path = path.map((p, i) => {
        const a = path[Math.max(0, i - 2)]!;
        const b = path[Math.min(path.length - 1, i + 2)]!;
        return { x: (a.x + 2 * p.x + b.x) / 4, y: (a.y + 2 * p.y + b.y) / 4 };
      });
    }
    let travelled = random() * 500;
    path = path.map((p, i) => {
      if (i > 0) travelled += Math.hypot(p.x - path[i - 1]!.x, p.y - path[i - 1]!.y);
      return {
        x: p.x + shake * noiseX(travelled) + (random() - 0.5) * 0.8,
        y: p.y + shake * noiseY(travelled) + (random() - 0.5) * 0.8,
      };
    });
    const stroke = toStroke(path, startedAt, random);
    strokes.push(stroke);
    startedAt += stroke.points[stroke.points.length - 1]!.time + liftMs + random() * 120;
  }
  return strokes;
}

/**
 * A scribble: one stroke through random points in a 120 px box, smoothed,
 * looping back over itself. `turns` is how many random points it passes.
 */
export function writeScribble(seed: number, turns = 9, options: WritingOptions = {}): WrittenStroke[] {
  const random = seededRandom(seed);
  const height = options.height ?? 120;
  const left = options.x ?? 100;
  const top = options.y ?? 100;
  const knots: Pt[] = [];
  for (let i = 0; i < turns; i += 1) knots.push({ x: left + random() * height, y: top + random() * height });
  // a Catmull-Rom curve through the knots
  const curve: Pt[] = [];
  for (let i = 0; i < knots.length - 1; i += 1) {
    const p0 = knots[Math.max(0, i - 1)]!;
    const p1 = knots[i]!;
    const p2 = knots[i + 1]!;
    const p3 = knots[Math.min(knots.length - 1, i + 2)]!;
    for (let s = 0; s < 12; s += 1) {
      const t = s / 12;
      const t2 = t * t;
      const t3 = t2 * t;
      const f = (a: number, b: number, c: number, d: number) => 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      curve.push({ x: f(p0.x, p1.x, p2.x, p3.x), y: f(p0.y, p1.y, p2.y, p3.y) });
    }
  }
  curve.push(knots[knots.length - 1]!);
  return [toStroke(along(curve, pointerMs * penSpeed), options.startedAt ?? 1000, random)];
}

/** The polylines of written strokes, as the recogniser reads them. */
export function strokeLines(strokes: readonly WrittenStroke[]): GlyphPolyline[] {
  return strokes.map((s) => s.points.map((p) => ({ x: p.x, y: p.y })));
}

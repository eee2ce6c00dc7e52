import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { bodySampleAt, polylineNormals, type BodySample } from './bodySampleAt';
import { movingAverage, strokeSamples } from './bodySamples';

const tapPx = 10;
export const lakeLagMs = 35;
export const lakeGrowMs = 900;

/** A lake sample with its two banks' half-widths, px. */
export interface LakeSample extends BodySample {
  readonly left: number;
  readonly right: number;
}

export interface LakeLayout {
  readonly samples: readonly LakeSample[];
  /** Ripples sweep across once per period (s); span px. */
  readonly ripples: readonly { readonly at: number; readonly span: number; readonly period: number; readonly phase: number }[];
  /** Glints: distance px, lane -1..1, length px, rate, phase, strength 0..1. */
  readonly glints: readonly { readonly at: number; readonly lane: number; readonly length: number; readonly rate: number; readonly phase: number; readonly strength: number }[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function lakeLayout(stroke: Pick<Stroke, 'points' | 'seed'>): LakeLayout {
  const random = seededRandom(stroke.seed);
  const phase = random();
  const length = strokeLength(stroke);
  const first = stroke.points[0]!;
  let raw: { x: number; y: number; distance: number; time: number; w: number }[];
  if (length < tapPx) {
    const w = (12 + 36 + 26 * first.pressure) * 0.75;
    raw = [-1, 0, 1].map((k) => ({ x: first.x + k * w * 0.5, y: first.y, distance: (k + 1) * w * 0.5, time: first.time, w }));
  } else {
    const points = strokeSamples(stroke, Math.max(14, length / 220), 4);
    const xs = movingAverage(
      movingAverage(
        points.map((p) => p.x),
        3,
      ),
      2,
    );
    const ys = movingAverage(
      movingAverage(
        points.map((p) => p.y),
        3,
      ),
      2,
    );
    raw = points.map((p, i) => ({
      x: xs[i]!,
      y: ys[i]!,
      distance: p.distance,
      time: p.time,
      w: 12 + 36 * (1 - p.speed) ** 1.2 + 26 * p.pressure,
    }));
  }
  const normals = polylineNormals(raw);
  let widths = movingAverage(
    movingAverage(
      raw.map((p) => p.w),
      4,
    ),
    3,
  );
  widths = widths.map((w, i) => {
    const a = raw[i - 1];
    const p = raw[i]!;
    const b = raw[i + 1];
    if (a && b) {
      const ang = Math.atan2(b.y - p.y, b.x - p.x) - Math.atan2(p.y - a.y, p.x - a.x);
      const turn = Math.abs(Math.atan2(Math.sin(ang), Math.cos(ang)));
      const curvature = turn / Math.max(1, (Math.hypot(b.x - p.x, b.y - p.y) + Math.hypot(p.x - a.x, p.y - a.y)) / 2);
      if (curvature > 0) w = Math.min(w, 0.7 / curvature);
    }
    return Math.max(6, w);
  });
  widths = movingAverage(widths, 1);
  const bank = () => ({ size: 0.1 + 0.1 * random(), a: random() * 6.28, b: random() * 6.28 });
  const leftBank = bank();
  const rightBank = bank();
  const wobble = (w: number, d: number, k: typeof leftBank) => w * (1 + k.size * (0.65 * Math.sin(d / 38 + k.a) + 0.35 * Math.sin(d / 17 + k.b)));
  const samples: LakeSample[] = raw.map((p, i) => ({
    x: p.x,
    y: p.y,
    ...normals[i]!,
    radius: widths[i]!,
    left: wobble(widths[i]!, p.distance, leftBank),
    right: wobble(widths[i]!, p.distance, rightBank),
    distance: p.distance,
    time: p.time,
  }));
  const bodyLength = samples[samples.length - 1]!.distance - samples[0]!.distance;
  const meanWidth = widths.reduce((s, w) => s + w, 0) / widths.length;
  const ripples = [];
  for (let k = 0, n = Math.round(clamp(bodyLength / 50, 4, 12)); k < n; k += 1) {
    ripples.push({
      at: random() * bodyLength,
      span: Math.min(Math.max(0.9 * bodyLength, meanWidth), 50 + 90 * random()),
      period: 14 + 14 * random(),
      phase: random(),
    });
  }
  const glints = [];
  for (let k = 0, n = Math.round(clamp(bodyLength / 7, 9, 56)); k < n; k += 1) {
    glints.push({
      at: random() * bodyLength,
      lane: random() * 1.6 - 0.8,
      length: 6 + 12 * random(),
      rate: 0.6 + 1.2 * random(),
      phase: random() * 6.28,
      strength: random(),
    });
  }
  return { samples, ripples, glints, phase, settlesAt: samples[samples.length - 1]!.time + 935 };
}

export function lakeSampleAt(samples: readonly BodySample[], distance: number): BodySample {
  return bodySampleAt(samples, distance, 'A lake needs at least one point');
}

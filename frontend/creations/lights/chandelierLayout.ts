import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { chandelierDropCap, itemRandom, lightTable, polylineAlong, smoothList, type LightFixture, type PolylinePoint } from './lightScheme';

/** A point of the brass arm: world px, stroke time ms, line width px and distance along the arm px. */
export interface ArmPoint extends PolylinePoint {
  readonly width: number;
  readonly distance: number;
}

export interface Candle extends LightFixture {
  readonly type: 'candle';
  /** candle height, px */
  readonly height: number;
  /** rad/s */
  readonly rate: number;
  /** radians */
  readonly phase: number;
}

export interface Drop extends LightFixture {
  readonly type: 'drop';
  /** crystal length, px */
  readonly length: number;
  /** crystal width, px */
  readonly size: number;
  /** 0 pear, 1 slim drop, 2 octagon */
  readonly kind: number;
  /** sparkle colour 0 to 2 */
  readonly tint: number;
  /** radians */
  readonly sway: number;
  /** radians */
  readonly phase: number;
}

export interface ChandelierLayout {
  readonly arm: readonly ArmPoint[];
  readonly closed: boolean;
  readonly candles: readonly Candle[];
  readonly drops: readonly Drop[];
  /** the chain from the arm's middle (x, y) to its top (tx, ty) */
  readonly chain: { readonly x: number; readonly y: number; readonly tx: number; readonly ty: number; readonly bornAt: number };
}

/** A stroke shorter than this makes a closed ring, px. */
const ringPx = lightTable.chandelier.tapPx;
const candleGapPx = 44;
const dropGapPx = 19;

function withDistances(points: readonly Omit<ArmPoint, 'distance'>[]): ArmPoint[] {
  let d = 0;
  return points.map((p, i) => {
    if (i > 0) d += Math.hypot(p.x - points[i - 1]!.x, p.y - points[i - 1]!.y);
    return { ...p, distance: d };
  });
}

/** The arm point at distance d, interpolated. */
function armAt(arm: readonly ArmPoint[], d: number): ArmPoint {
  let i = 1;
  while (i < arm.length - 1 && arm[i]!.distance < d) i += 1;
  const a = arm[i - 1] ?? arm[0]!;
  const b = arm[i] ?? a;
  const span = b.distance - a.distance;
  const k = span > 0 ? Math.min(1, Math.max(0, (d - a.distance) / span)) : 0;
  return { x: a.x + (b.x - a.x) * k, y: a.y + (b.y - a.y) * k, time: a.time + (b.time - a.time) * k, width: a.width, distance: d };
}

/** A brass arm along the stroke with candles every 44 px and crystal drops every 19 px; a short stroke makes a ring of 6 candles. */
export function chandelierLayout(stroke: Pick<Stroke, 'points' | 'seed'>): ChandelierLayout {
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);
  const closed = stroke.points.length === 1 || L < ringPx;
  let arm: ArmPoint[];
  if (closed) {
    const rx = 22 + 10 * first.pressure;
    arm = withDistances(
      Array.from({ length: 29 }, (_, k) => {
        const q = (2 * Math.PI * k) / 28;
        return { x: first.x + rx * Math.cos(q), y: first.y + 0.3 * rx * Math.sin(q), time: first.time + 20 + 14 * k, width: 3.2 + first.pressure };
      }),
    );
  } else {
    const samples = polylineAlong(stroke, 6, 300);
    const xs = smoothList(
      samples.map((s) => s.x),
      3,
    );
    const ys = smoothList(
      samples.map((s) => s.y),
      3,
    );
    const widths = smoothList(
      samples.map((s) => 2.6 + 1.8 * s.pressure),
      6,
    );
    arm = withDistances(samples.map((s, i) => ({ x: xs[i]!, y: ys[i]!, time: s.time, width: widths[i]! })));
  }
  const m = arm[arm.length - 1]!.distance;
  const strokeAt = (d: number) => (closed ? first : pointAtDistance(stroke, d));
  const places: number[] = [];
  if (closed) for (let k = 0; k < 6; k += 1) places.push((m * k) / 6);
  else {
    for (let d = 22; d <= m - 10 && places.length < lightTable.chandelier.cap; d += candleGapPx) places.push(d);
    if (places.length === 0) places.push(m / 2);
  }
  const candles: Candle[] = places.map((d, i) => {
    const next = itemRandom(stroke.seed, i);
    const at = armAt(arm, d);
    const s = strokeAt(d);
    const height = (13 + 6 * (1 - s.speed) + 5 * next()) * (0.85 + 0.4 * s.pressure);
    const rate = 4 + 3 * next();
    const phase = 2 * Math.PI * next();
    return { type: 'candle', x: at.x, y: at.y, height, rate, phase, bornAt: at.time + 120 };
  });
  const drops: Drop[] = [];
  for (let d = 9.5; d <= m && drops.length < chandelierDropCap; d += dropGapPx) {
    if (places.some((p) => Math.abs(p - d) < 7)) continue;
    const next = itemRandom(stroke.seed, 100 + drops.length);
    const at = armAt(arm, d);
    const s = strokeAt(d);
    const length = (10 + 5 * (1 - s.speed) + 6 * next()) * (0.85 + 0.5 * s.pressure);
    const size = 3.2 + 1.6 * next() + 1.2 * s.pressure;
    const kind = Math.floor(3 * next());
    const tint = Math.floor(3 * next());
    const sway = 2 * Math.PI * next();
    const phase = 2 * Math.PI * next();
    drops.push({ type: 'drop', x: at.x, y: at.y, length, size, kind, tint, sway, phase, bornAt: at.time + 90 });
  }
  const chainNext = itemRandom(stroke.seed, 9999);
  const middle = armAt(arm, m / 2);
  const highest = Math.min(...arm.map((p) => p.y));
  const ty = Math.min(middle.y - 40, highest - (56 + 14 * chainNext()));
  const tx = middle.x + 6 * (chainNext() - 0.5);
  return { arm, closed, candles, drops, chain: { x: middle.x, y: middle.y, tx, ty, bornAt: arm[0]!.time + 60 } };
}

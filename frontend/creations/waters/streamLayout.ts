import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { bodySampleAt, polylineNormals, type BodySample } from './bodySampleAt';
import { mean, smoothForward, strokeSamples } from './bodySamples';

/** Shorter strokes are taps: a pool spilling a rivulet, px. */
export const streamTapPx = 12;
const maxStones = 14;
/** Carried details repeat every periodPx along the stream, at most maxRepeats times. */
export const streamPeriodPx = 120;
export const streamMaxRepeats = 40;

export interface StreamStone {
  /** Centre, world px; size is the radius, px; squash 0.7 to 0.9 (height over width). */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly squash: number;
  /** Unit direction of the flow at the stone. */
  readonly dx: number;
  readonly dy: number;
  /** Index into the stone tones. */
  readonly tone: number;
  /** Stroke time at which it pops in, ms. */
  readonly bornAt: number;
}

/** A detail carried by the flow: a riffle, bubble or glint. */
export interface StreamDetail {
  readonly kind: 'riffle' | 'bubble' | 'glint';
  /** Position within its period, 0 to 1. */
  readonly slot: number;
  /** Across the stream, 0 to 1. */
  readonly lane: number;
  /** 0.75 to 1.35 */
  readonly rate: number;
  /** 0 to 1: narrow water skips details with a high reach. */
  readonly reach: number;
  /** 0 to 1 */
  readonly phase: number;
  /** Riffle length or bubble and glint radius, px. */
  readonly extent: number;
}

export interface StreamLayout {
  readonly samples: readonly BodySample[];
  readonly stones: readonly StreamStone[];
  readonly details: readonly StreamDetail[];
  readonly phase: number;
  /** 0 to 1: how much of the stream is thin water. */
  readonly thinness: number;
  /** Flow speed, px/s. */
  readonly flow: number;
  /** A tap: the pool at the first point, radius px. */
  readonly pool?: { readonly x: number; readonly y: number; readonly radius: number };
  readonly settlesAt: number;
}

export const streamLagMs = 35;
export const streamGrowMs = 220;

const widthShare = (halfWidth: number) => clamp((halfWidth - 2.5) / 7);

export function streamLayout(stroke: Pick<Stroke, 'points' | 'seed'>): StreamLayout {
  const random = seededRandom(stroke.seed);
  const phase = random();
  const length = strokeLength(stroke);
  const first = stroke.points[0]!;
  let samples: BodySample[];
  let pool: StreamLayout['pool'];
  if (length < streamTapPx) {
    const radius = 8 + 5 * first.pressure;
    const rivulet = 44 + 22 * random();
    let angle = 0.4 + (Math.PI - 0.8) * random();
    const curve = (random() * 2 - 1) * 0.007;
    const end = 2.4 + 1.6 * first.pressure;
    const path: { x: number; y: number; d: number }[] = [];
    let x = first.x;
    let y = first.y;
    for (let d = 0; d <= rivulet; d += 4) {
      path.push({ x, y, d });
      angle += curve * 4;
      x += Math.cos(angle) * 4;
      y += Math.sin(angle) * 4;
    }
    const normals = polylineNormals(path);
    samples = path.map((p, i) => {
      const k = clamp(p.d / 20);
      return {
        x: p.x,
        y: p.y,
        ...normals[i]!,
        radius: radius + (end - radius) * k * k * (3 - 2 * k),
        distance: p.d,
        time: 5.5 * p.d,
      };
    });
    pool = { x: first.x, y: first.y, radius };
  } else {
    const points = strokeSamples(stroke, Math.max(5, length / 320), 1.5);
    const normals = polylineNormals(points, 2);
    const widths = smoothForward(
      points.map((p) => {
        const meander = 1 + 0.09 * Math.sin(p.distance / 29 + phase) + 0.05 * Math.sin(p.distance / 11 + 2 * phase);
        return (1.8 + 6 * (1 - p.speed) + 2.6 * p.pressure) * meander;
      }),
      0.8,
    );
    samples = points.map((p, i) => ({
      x: p.x,
      y: p.y,
      ...normals[i]!,
      radius: widths[i]!,
      distance: p.distance,
      time: p.time,
    }));
  }
  const thinness = 1 - mean(samples, (s) => widthShare(s.radius));
  const stones: StreamStone[] = [];
  const bodyLength = samples[samples.length - 1]!.distance;
  if (!pool) {
    let at = Math.min(24 + 20 * random(), 0.62 * bodyLength);
    while (stones.length < maxStones && at <= bodyLength) {
      const s = bodySampleAt(samples, at, 'A brook needs at least one point');
      const hw = s.radius;
      const w = widthShare(hw);
      const size = clamp(1.6 + 3.4 * random() ** 1.4 + 0.2 * hw, 1.4, Math.max(1.4, 0.72 * hw));
      const side = random() < 0.5 ? -1 : 1;
      const across = side * Math.max(0.1, Math.min(0.12 + 0.68 * random(), 0.95 - (0.8 * size) / hw));
      const squash = 0.7 + 0.2 * random();
      const tone = Math.floor(random() * 4);
      stones.push({
        x: s.x + s.nx * across * hw,
        y: s.y + s.ny * across * hw,
        size,
        squash,
        dx: s.ny,
        dy: -s.nx,
        tone,
        bornAt: s.time + 185,
      });
      at += (16 + 84 * random() ** 1.6) * (1.35 - 0.7 * w);
    }
  }
  const details: StreamDetail[] = [];
  const kinds: [StreamDetail['kind'], number, number, number][] = [
    ['riffle', 6, 7, 16],
    ['bubble', 4, 0.9, 1.9],
    ['glint', 3, 1.6, 3.4],
  ];
  for (const [kind, count, low, high] of kinds) {
    for (let i = 0; i < count; i += 1) {
      details.push({
        kind,
        slot: random(),
        lane: random(),
        rate: 0.75 + 0.6 * random(),
        reach: random(),
        phase: random(),
        extent: low + (high - low) * random(),
      });
    }
  }
  const last = samples[samples.length - 1]!;
  const lastStone = stones.reduce((t, s) => Math.max(t, s.bornAt + 260), 0);
  return {
    samples,
    stones,
    details,
    phase,
    thinness,
    flow: 60 + 70 * mean(stroke.points, (p) => p.speed),
    ...(pool ? { pool } : {}),
    settlesAt: Math.max(last.time + 300, lastStone),
  };
}

export const streamEmpty = 'A brook needs at least one point';

export function streamSampleAt(samples: readonly BodySample[], distance: number): BodySample {
  return bodySampleAt(samples, distance, streamEmpty);
}

import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** Strokes shorter than this are an open ring, px. */
export const neonTapPx = 14;
/** At most this many tube points. */
export const maxTubePoints = 421;

export const neonColours = [0xff4fa3, 0x4fe3ff, 0xa6ff6a, 0xffb347, 0xb48cff] as const;
/** The tube's width by thickness class, px. */
export const tubeWidths = [3.8, 5.2, 6.6] as const;

export interface TubePoint {
  readonly x: number;
  readonly y: number;
  /** Stroke ms at which the glass reaches it. */
  readonly time: number;
  /** px along the tube. */
  readonly distance: number;
  /** Thickness class: 0 thin, 1 middle, 2 thick. */
  readonly thick: 0 | 1 | 2;
}

export interface Blackout {
  /** px along the tube, ends included. */
  readonly from: number;
  readonly to: number;
}

export interface NeonLayout {
  readonly tube: readonly TubePoint[];
  /** Where clips hold the tube, px along it. */
  readonly clips: readonly number[];
  /** Dead stretches that show dark glass only. */
  readonly blackouts: readonly Blackout[];
  /** Index into `neonColours`. */
  readonly colour: number;
  /** Hum phase, radians. */
  readonly hum: number;
  /** px */
  readonly length: number;
  /** Whether the tube is the open ring of a tap. */
  readonly ring: boolean;
}

/** Each pass replaces a value by (previous + 2 value + next) / 4, the ends kept. */
function smoothed(values: readonly number[], passes: number): number[] {
  let out = [...values];
  const n = out.length;
  for (let pass = 0; pass < passes && n > 2; pass += 1) {
    const prev = out;
    out = prev.map((v, i) => (i === 0 || i === n - 1 ? v : (prev[i - 1]! + 2 * v + prev[i + 1]!) / 4));
  }
  return out;
}

const thickness = (pressure: number): 0 | 1 | 2 => (pressure < 0.38 ? 0 : pressure < 0.62 ? 1 : 2);

/** One neon tube along the stroke, or an open ring with its gap at the top for a tap. */
export function neonLayout(stroke: Pick<Stroke, 'points' | 'seed'>): NeonLayout {
  const next = seededRandom(stroke.seed);
  const colour = Math.floor(5 * next());
  const hum = 2 * Math.PI * next();
  const chance = next();
  const place = 0.25 + 0.5 * next();
  const L = strokeLength(stroke);
  const first = stroke.points[0]!;
  let xs: number[];
  let ys: number[];
  let times: number[];
  let pressures: number[];
  const ring = L < neonTapPx;
  if (ring) {
    const radius = 13 + 8 * first.pressure;
    const gap = 0.5 + 0.3 * next();
    const angles = Array.from({ length: 31 }, (_, k) => gap + (k / 30) * (2 * Math.PI - 2 * gap) - Math.PI / 2);
    xs = angles.map((a) => first.x + radius * Math.cos(a));
    ys = angles.map((a) => first.y + radius * Math.sin(a));
    times = angles.map((_, k) => first.time + 30 + 16 * k);
    pressures = angles.map(() => first.pressure);
  } else {
    const step = Math.max(4, L / 420);
    const samples = [];
    for (let k = 0; k * step < L + step && samples.length < maxTubePoints; k += 1) samples.push(pointAtDistance(stroke, k * step));
    xs = smoothed(
      samples.map((s) => s.x),
      6,
    );
    ys = smoothed(
      samples.map((s) => s.y),
      6,
    );
    times = samples.map((s) => s.time);
    pressures = smoothed(
      samples.map((s) => s.pressure),
      14,
    );
  }
  let distance = 0;
  const tube: TubePoint[] = xs.map((x, i) => {
    if (i > 0) distance += Math.hypot(x - xs[i - 1]!, ys[i]! - ys[i - 1]!);
    return { x, y: ys[i]!, time: times[i]!, distance, thick: thickness(pressures[i]!) };
  });
  const length = distance;
  const clips: number[] = [];
  for (let d = 30; d < length - 14; d += 96) clips.push(d);
  if (clips.length === 0) clips.push(length / 2);
  const j = 150 + 200 * place;
  const blackouts = chance < 0.55 && length > j + 70 ? [{ from: j, to: j + 22 }] : [];
  return { tube, clips, blackouts, colour, hum, length, ring };
}

/** A stretch of tube points of one thickness class, stroked as one polyline. */
export interface TubeRun {
  readonly thick: 0 | 1 | 2;
  readonly points: readonly TubePoint[];
}

/** Whether a distance along the tube lies in a dead stretch. */
export const inBlackout = (blackouts: readonly Blackout[], d: number): boolean => blackouts.some((b) => d >= b.from && d <= b.to);

/**
 * The first `count` tube points grouped into runs of one thickness class; a
 * run starts with the last point of the one before, so they join without a
 * gap. With `skipDead` a point in a dead stretch is left out and breaks the
 * run. Runs of fewer than 2 points are dropped.
 */
export function tubeRuns(layout: Pick<NeonLayout, 'tube' | 'blackouts'>, count: number, skipDead: boolean): TubeRun[] {
  const runs: TubeRun[] = [];
  let open: { thick: 0 | 1 | 2; points: TubePoint[] } | undefined;
  const close = () => {
    if (open && open.points.length >= 2) runs.push(open);
    open = undefined;
  };
  const n = Math.min(count, layout.tube.length);
  for (let i = 0; i < n; i += 1) {
    const p = layout.tube[i]!;
    if (skipDead && inBlackout(layout.blackouts, p.distance)) {
      close();
      continue;
    }
    if (!open) open = { thick: p.thick, points: [p] };
    else if (p.thick === open.thick) open.points.push(p);
    else {
      const last = open.points[open.points.length - 1]!;
      close();
      open = { thick: p.thick, points: [last, p] };
    }
  }
  close();
  return runs;
}

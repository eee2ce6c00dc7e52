import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { polylineNormals } from './bodySampleAt';
import { mean, movingAverage, strokeSamples } from './bodySamples';

const tapPx = 14;
/** A loop must be longer than this (px) and end within this share of its length from its start. */
const loopMinPx = 70;
const loopCloseShare = 0.18;
const bins = 36;
/** Each shore point spreads out over spreadMs after its time + spreadLagMs. */
export const pondSpreadLagMs = 40;
export const pondSpreadMs = 650;

/** A shore point: position and the centre it spreads from (world px), outward normal, time ms. */
export interface ShorePoint {
  readonly x: number;
  readonly y: number;
  readonly cx: number;
  readonly cy: number;
  readonly nx: number;
  readonly ny: number;
  readonly time: number;
}

export interface PondItem {
  /** Position world px, radius or height px, born ms, colour, phase 0 to 1. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly bornAt: number;
  readonly colour: number;
  readonly phase: number;
  /** Reeds: stem count and whether a cattail head tops them. */
  readonly stems?: number;
  readonly cattail?: boolean;
}

export interface PondLayout {
  readonly shape: 'line' | 'loop' | 'tap';
  readonly shore: readonly ShorePoint[];
  readonly area: number;
  readonly pads: readonly PondItem[];
  readonly blooms: readonly PondItem[];
  readonly reeds: readonly PondItem[];
  readonly glints: readonly PondItem[];
  readonly ripples: readonly PondItem[];
  readonly settlesAt: number;
}

function ring(cx: number, cy: number, radii: readonly number[], times: readonly number[]): ShorePoint[] {
  return radii.map((radius, i) => {
    const angle = (i / radii.length) * Math.PI * 2;
    const nx = Math.cos(angle);
    const ny = Math.sin(angle);
    return { x: cx + nx * radius, y: cy + ny * radius, cx, cy, nx, ny, time: times[i] ?? 0 };
  });
}

/** Fills empty bins by linear interpolation round the ring. */
function fillRing(values: (number | undefined)[]): number[] {
  const n = values.length;
  const known = values.map((v, i) => (v === undefined ? -1 : i)).filter((i) => i >= 0);
  if (known.length === 0) return values.map(() => 0);
  return values.map((v, i) => {
    if (v !== undefined) return v;
    let before = i;
    let after = i;
    while (values[(before + n) % n] === undefined) before -= 1;
    while (values[after % n] === undefined) after += 1;
    const a = values[(before + n) % n] as number;
    const b = values[after % n] as number;
    return a + ((b - a) * (i - before)) / (after - before);
  });
}

const smoothRing = (values: readonly number[]) => values.map((v, i) => (values[(i - 1 + values.length) % values.length]! + 2 * v + values[(i + 1) % values.length]!) / 4);

function loopShore(stroke: Pick<Stroke, 'points'>): ShorePoint[] {
  const points = stroke.points;
  const cx = mean(points, (p) => p.x);
  const cy = mean(points, (p) => p.y);
  const sums: { r: number; t: number; n: number }[] = Array.from({ length: bins }, () => ({ r: 0, t: 0, n: 0 }));
  for (const p of points) {
    const angle = Math.atan2(p.y - cy, p.x - cx);
    const bin = Math.floor(((((angle / (Math.PI * 2)) % 1) + 1) % 1) * bins) % bins;
    const s = sums[bin]!;
    s.r += Math.hypot(p.x - cx, p.y - cy);
    s.t += p.time;
    s.n += 1;
  }
  const margin = 4 + 6 * mean(points, (p) => p.pressure) + 5 * mean(points, (p) => 1 - p.speed);
  const radii = smoothRing(smoothRing(fillRing(sums.map((s) => (s.n > 0 ? s.r / s.n + margin : undefined))))).map((r) => Math.max(12, r));
  const times = fillRing(sums.map((s) => (s.n > 0 ? s.t / s.n : undefined)));
  return ring(cx, cy, radii, times);
}

function lineShore(stroke: Pick<Stroke, 'points'>, length: number): ShorePoint[] {
  const path = strokeSamples(stroke, Math.max(10, length / 160), 1.5);
  const xs = movingAverage(
    movingAverage(
      path.map((p) => p.x),
      1,
    ),
    1,
  );
  const ys = movingAverage(
    movingAverage(
      path.map((p) => p.y),
      1,
    ),
    1,
  );
  const centre = path.map((p, i) => ({ x: xs[i]!, y: ys[i]!, time: p.time, d: p.distance }));
  const normals = polylineNormals(centre);
  const raw = path.map((p) => 11 + 16 * (1 - p.speed) + 10 * p.pressure);
  const forward = raw.map((_, i) => raw.slice(0, i + 1).reduce((a, v) => 0.7 * a + 0.3 * v));
  const both = forward.reduceRight<number[]>((acc, v) => [acc.length ? 0.7 * acc[0]! + 0.3 * v : v, ...acc], []);
  const widths = both.map((w, i) => {
    let out = w * (0.6 + 0.4 * Math.sin((Math.PI * centre[i]!.d) / Math.max(1, length)));
    const a = centre[i - 1];
    const b = centre[i + 1];
    const p = centre[i]!;
    if (a && b) {
      const turn = Math.abs(
        Math.atan2(Math.sin(Math.atan2(b.y - p.y, b.x - p.x) - Math.atan2(p.y - a.y, p.x - a.x)), Math.cos(Math.atan2(b.y - p.y, b.x - p.x) - Math.atan2(p.y - a.y, p.x - a.x))),
      );
      const step = (Math.hypot(b.x - p.x, b.y - p.y) + Math.hypot(p.x - a.x, p.y - a.y)) / 2;
      if (turn > 0.001) out = Math.min(out, step / turn);
    }
    return Math.max(6, out);
  });
  const shore: ShorePoint[] = [];
  const at = (i: number, side: number): ShorePoint => {
    const c = centre[i]!;
    const n = normals[i]!;
    return { x: c.x + n.nx * widths[i]! * side, y: c.y + n.ny * widths[i]! * side, cx: c.x, cy: c.y, nx: n.nx * side, ny: n.ny * side, time: c.time };
  };
  const cap = (i: number, forwardSign: number) => {
    const c = centre[i]!;
    const n = normals[i]!;
    const w = widths[i]!;
    for (let k = 1; k <= 5; k += 1) {
      const t = (k / 6) * Math.PI;
      const across = Math.cos(t) * forwardSign;
      const along = Math.sin(t) * forwardSign;
      const nx = n.nx * across + n.ny * along;
      const ny = n.ny * across - n.nx * along;
      shore.push({ x: c.x + nx * w, y: c.y + ny * w, cx: c.x, cy: c.y, nx, ny, time: c.time });
    }
  };
  for (let i = 0; i < centre.length; i += 1) shore.push(at(i, 1));
  cap(centre.length - 1, 1);
  for (let i = centre.length - 1; i >= 0; i -= 1) shore.push(at(i, -1));
  cap(0, -1);
  return shore;
}

function polygonArea(shore: readonly ShorePoint[]): number {
  let sum = 0;
  shore.forEach((p, i) => {
    const q = shore[(i + 1) % shore.length]!;
    sum += p.x * q.y - q.x * p.y;
  });
  return Math.abs(sum) / 2;
}

export function insideShore(shore: readonly ShorePoint[], x: number, y: number): boolean {
  let inside = false;
  for (let i = 0, j = shore.length - 1; i < shore.length; j = i, i += 1) {
    const a = shore[i]!;
    const b = shore[j]!;
    if (a.y > y !== b.y > y && x < ((b.x - a.x) * (y - a.y)) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

export function pondLayout(stroke: Pick<Stroke, 'points' | 'seed'>): PondLayout {
  const random = seededRandom(stroke.seed);
  const points = stroke.points;
  const first = points[0]!;
  const last = points[points.length - 1]!;
  const length = strokeLength(stroke);
  let shape: PondLayout['shape'];
  let shore: ShorePoint[];
  if (length < tapPx) {
    shape = 'tap';
    const radius = 13 + 9 * first.pressure;
    shore = ring(
      first.x,
      first.y,
      Array.from({ length: 24 }, (_, i) => radius * (i % 2 === 0 ? 1 : 0.98)),
      [],
    ).map((p) => ({ ...p, y: p.cy + (p.y - p.cy) * 0.75 }));
  } else if (length > loopMinPx && Math.hypot(last.x - first.x, last.y - first.y) < loopCloseShare * length) {
    shape = 'loop';
    shore = loopShore(stroke);
  } else {
    shape = 'line';
    shore = lineShore(stroke, length);
  }
  const tap = shape === 'tap';
  const area = polygonArea(shore);
  let perimeter = 0;
  shore.forEach((p, i) => {
    const q = shore[(i + 1) % shore.length]!;
    perimeter += Math.hypot(q.x - p.x, q.y - p.y);
  });
  const k = clamp(Math.sqrt(area) / 90, 0.8, 1.3);
  const xs = shore.map((p) => p.x);
  const ys = shore.map((p) => p.y);
  const box = { x0: Math.min(...xs), x1: Math.max(...xs), y0: Math.min(...ys), y1: Math.max(...ys) };
  const nearestTime = (x: number, y: number) => {
    let best = Infinity;
    let time = 0;
    for (const p of shore) {
      const d = Math.hypot(p.x - x, p.y - y);
      if (d < best) {
        best = d;
        time = p.time;
      }
    }
    return time;
  };
  const placed: { x: number; y: number; r: number }[] = [];
  const place = (radius: number) => {
    for (let tries = 0; tries < 30; tries += 1) {
      const x = box.x0 + (box.x1 - box.x0) * random();
      const y = box.y0 + (box.y1 - box.y0) * random();
      if (!insideShore(shore, x, y)) continue;
      if (placed.some((p) => Math.hypot(p.x - x, p.y - y) < p.r + radius)) continue;
      placed.push({ x, y, r: radius });
      return { x, y };
    }
    return undefined;
  };
  const pads: PondItem[] = [];
  const padColours = [0x8ccb94, 0x9ad39a, 0x84c4a0];
  for (let i = 0, n = tap ? 1 : Math.round(clamp(area / 2400, 2, 10)); i < n; i += 1) {
    const size = (4 + 4.5 * random()) * k;
    const colour = padColours[Math.floor(random() * 3)]!;
    const lag = 250 + 500 * random();
    const phase = random();
    const at = place(size);
    if (at) pads.push({ ...at, size, colour, bornAt: nearestTime(at.x, at.y) + lag, phase });
  }
  const blooms: PondItem[] = [];
  const bloomCount = tap ? 0 : area > 5200 && random() < 0.6 ? 2 : 1;
  for (let i = 0; i < bloomCount; i += 1) {
    const colour = random() < 0.3 ? 0xf6efd8 : 0xf0a8c4;
    const lag = 700 + 500 * random();
    const size = 4 * k;
    const at = place(size);
    if (at) blooms.push({ ...at, size, colour, bornAt: nearestTime(at.x, at.y) + lag, phase: random() });
  }
  const reeds: PondItem[] = [];
  const gap = tap ? perimeter / 4.5 : Math.max(14, perimeter / 44);
  const reedScale = clamp(Math.sqrt(area) / 70, 0.75, 1.2);
  let along = 0;
  let next = gap * random();
  shore.forEach((p, i) => {
    const q = shore[(i + 1) % shore.length]!;
    const step = Math.hypot(q.x - p.x, q.y - p.y);
    while (next <= along + step) {
      const f = step > 0 ? (next - along) / step : 0;
      next += gap;
      if (random() < 0.22) continue;
      const height = (6 + 7 * random()) * reedScale;
      const stems = random() < 0.5 ? 2 : 3;
      const cattail = random() < 0.14;
      reeds.push({ x: p.x + (q.x - p.x) * f, y: p.y + (q.y - p.y) * f, size: height, bornAt: p.time + 300, colour: 0x6f9a58, phase: random(), stems, cattail });
      if (reeds.length >= 44) return;
    }
    along += step;
  });
  const glints: PondItem[] = [];
  for (let i = 0, n = tap ? 1 : Math.round(clamp(2 + area / 5000, 2, 7)); i < n; i += 1) {
    const y = box.y0 + (box.y1 - box.y0) * (0.2 + 0.6 * random());
    const x = box.x0 + (box.x1 - box.x0) * (0.2 + 0.6 * random());
    glints.push({ x, y, size: 4 + 6 * random(), bornAt: 0, colour: 0xffffff, phase: random() });
  }
  const ripples: PondItem[] = [];
  for (let i = 0, n = tap ? 1 : 1 + (area > 6000 ? 1 : 0) + (area > 16000 ? 1 : 0); i < n; i += 1) {
    const at = place(0) ?? { x: (box.x0 + box.x1) / 2, y: (box.y0 + box.y1) / 2 };
    ripples.push({ ...at, size: 6 + 4 * random(), bornAt: 0, colour: 0xf2fcf8, phase: random() });
  }
  const lastShore = shore.reduce((t, p) => Math.max(t, p.time), 0);
  return { shape, shore, area, pads, blooms, reeds, glints, ripples, settlesAt: lastShore + 700 };
}

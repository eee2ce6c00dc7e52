import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { pointRandom, tau, type GroundStroke } from './groundScheme';

export const clayGrowMs = 380;
/** Drying begins this long after the last point, ms. */
export const clayDryDelayMs = 800;
export const clayDryMs = 8000;
/** The roll has grown and its dimples are pressed this long after the last point, ms: drying alone changes it after. */
export const clayGrownMs = 700;
/** Long rolls stop adding outline points here, so they stay fast. */
export const clayPointCap = 1200;

/** A point of the roll's outline: its centre px, unit normal, radius px, time ms; caps carry their offset beyond the end. */
export interface ClayPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly radius: number;
  readonly time: number;
  /** For an end cap point: px beyond its end along the roll (signed), and the end's place. */
  readonly cap?: { readonly ex: number; readonly ey: number; readonly dx: number; readonly dy: number };
}

/** A thumb dimple: an ellipse of radii along, across px turned by angle rad. */
export interface Dimple {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly along: number;
  readonly across: number;
  readonly depth: number;
  readonly time: number;
}

/** A drying crack: 5 points as flat pairs, opening from `time + delay` ms; `chance` 0..1 decides whether wet clay shows it. */
export interface Crack {
  readonly points: readonly number[];
  readonly branch?: readonly number[];
  readonly time: number;
  readonly delay: number;
  readonly chance: number;
}

export interface ClayLayout {
  readonly outline: readonly ClayPoint[];
  readonly dimples: readonly Dimple[];
  readonly cracks: readonly Crack[];
  readonly phase: number;
  /** 0..1 */
  readonly tone: number;
  /** The time of the last point, ms. */
  readonly lastTime: number;
  readonly settlesAt: number;
}

interface Raw {
  x: number;
  y: number;
  radius: number;
  speed: number;
  pressure: number;
  distance: number;
  time: number;
}

function smooth(values: readonly number[], reach: number, weight: (offset: number) => number): number[] {
  return values.map((_, i) => {
    let sum = 0;
    let total = 0;
    for (let j = Math.max(0, i - reach); j <= Math.min(values.length - 1, i + reach); j += 1) {
      const w = weight(j - i);
      sum += values[j]! * w;
      total += w;
    }
    return sum / total;
  });
}

export function clayLayout(stroke: GroundStroke): ClayLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tone = rnd();
  const tapAngle = Math.PI * rnd();
  const length = strokeLength(stroke);
  let spacing = clamp(length / 260, 2.5, 7);
  const radiusOf = (v: number, p: number, d: number) => 3 + 5.5 * (1 - v) + 5 * p + 0.7 * Math.sin(0.045 * d + phase);
  let raw: Raw[] = resampleStroke(stroke, () => spacing)
    .slice(0, clayPointCap)
    .map((s) => ({ x: s.x, y: s.y, radius: radiusOf(s.speed, s.pressure, s.distance), speed: s.speed, pressure: s.pressure, distance: s.distance, time: s.time }));
  if (raw.length === 1) {
    const s = raw[0]!;
    const off = 0.3 * s.radius;
    const c = Math.cos(tapAngle) * off;
    const d = Math.sin(tapAngle) * off;
    raw = [
      { ...s, x: s.x - c, y: s.y - d },
      { ...s, x: s.x + c, y: s.y + d, distance: s.distance + 2 * off },
    ];
    spacing = 2 * off;
  }
  const taps = [1, 2, 3, 2, 1];
  const xs = smooth(
    raw.map((r) => r.x),
    2,
    (o) => taps[o + 2]!,
  );
  const ys = smooth(
    raw.map((r) => r.y),
    2,
    (o) => taps[o + 2]!,
  );
  const n = raw.length;
  const dir = raw.map((_, i) => {
    const a = Math.max(0, i - 1);
    const b = Math.min(n - 1, i + 1);
    const dx = xs[b]! - xs[a]!;
    const dy = ys[b]! - ys[a]!;
    const l = Math.hypot(dx, dy) || 1;
    return { dx: dx / l, dy: dy / l };
  });
  const capped = raw.map((r, i) => {
    const a = Math.max(0, i - 2);
    const b = Math.min(n - 1, i + 2);
    const turn = Math.abs(Math.atan2(dir[a]!.dx * dir[b]!.dy - dir[a]!.dy * dir[b]!.dx, dir[a]!.dx * dir[b]!.dx + dir[a]!.dy * dir[b]!.dy));
    const rate = turn / Math.max(1e-6, (b - a) * spacing);
    return Math.max(2, rate > 0 ? Math.min(r.radius, 0.85 / rate) : r.radius);
  });
  const reach = Math.max(2, clamp(Math.round(25 / spacing), 2, 10));
  const radii = smooth(capped, reach, (o) => reach + 1 - Math.abs(o));
  const speeds = smooth(
    raw.map((r) => r.speed),
    3,
    (o) => 4 - Math.abs(o),
  );
  const body: ClayPoint[] = raw.map((r, i) => ({ x: xs[i]!, y: ys[i]!, nx: -dir[i]!.dy, ny: dir[i]!.dx, radius: radii[i]!, time: r.time }));
  const capOf = (end: ClayPoint, sign: number): ClayPoint[] => {
    // Along the roll, out beyond this end: the tangent is (ny, -nx).
    const dx = end.ny * sign;
    const dy = -end.nx * sign;
    return Array.from({ length: 7 }, (_, k) => {
      const a = ((k + 1) / 7) * (Math.PI / 2);
      const off = end.radius * Math.sin(a);
      return { ...end, x: end.x + dx * off, y: end.y + dy * off, radius: end.radius * Math.cos(a), cap: { ex: end.x, ey: end.y, dx: dx * off, dy: dy * off } };
    });
  };
  const outline = [...capOf(body[0]!, -1).reverse(), ...body, ...capOf(body[n - 1]!, 1)];

  const dimples: Dimple[] = [];
  const place = (i: number, f: number, depth: number, share: number): void => {
    const s = body[i]!;
    const r = s.radius;
    const d = raw[i]!.distance - raw[0]!.distance;
    const total = raw[n - 1]!.distance - raw[0]!.distance;
    if (d <= 1.6 * r || total - d <= 1.6 * r) return;
    const room = Math.max(26, 3.6 * r) * share;
    if (dimples.some((m) => Math.hypot(m.x - s.x, m.y - s.y) < room)) return;
    dimples.push({ x: s.x, y: s.y, angle: Math.atan2(-s.nx, s.ny), along: 0.2 * r * f + 1.2, across: r * (0.5 + 0.12 * f), depth, time: s.time });
  };
  for (let i = 0; i < n; i += 1) {
    const w = clamp(Math.round((2.2 * body[i]!.radius) / spacing), 2, 14);
    let low = Infinity;
    let high = -Infinity;
    for (let j = Math.max(0, i - w); j <= Math.min(n - 1, i + w); j += 1) {
      low = Math.min(low, speeds[j]!);
      high = Math.max(high, speeds[j]!);
    }
    if (speeds[i] === low && high - low >= 0.06) place(i, 1 + (high - low), 0.55 + 0.4 * raw[i]!.pressure, 1);
  }
  const at = (d: number) => clamp(Math.round(d / spacing), 0, n - 1);
  // A capped roll ends before the stroke does; its dimples and cracks end with it.
  const rolled = raw.length >= clayPointCap ? raw[n - 1]!.distance : length;
  for (let j = 0; j * 85 < rolled; j += 1) {
    const g = pointRandom(stroke.seed, j, 1);
    if (g() >= 0.55) continue;
    const i = at((j + 0.15 + 0.7 * g()) * 85);
    place(i, 0.7 + 0.3 * g(), 0.4 + 0.3 * raw[i]!.pressure, 0.7);
  }
  dimples.sort((a, b) => a.time - b.time);

  const cracks: Crack[] = [];
  for (let j = 0; j * 30 < rolled; j += 1) {
    const g = pointRandom(stroke.seed, j, 7919);
    if (g() >= 0.62) continue;
    const i = at((j + 0.1 + 0.8 * g()) * 30);
    const side = g() < 0.5 ? -1 : 1;
    const o = 0.5 + 0.45 * g();
    const delay = 1200 + 5200 * g();
    const chance = g();
    const b = g();
    const jitters = Array.from({ length: 5 }, () => g() - 0.5);
    const s = body[i]!;
    const r = s.radius;
    const tx = -s.ny;
    const ty = s.nx;
    const points: number[] = [];
    let along = 0;
    jitters.forEach((jit, k) => {
      along += jit * 0.45 * r;
      const across = side * r * (0.92 - (0.8 * o * k) / 4);
      points.push(s.x + s.nx * across + tx * along, s.y + s.ny * across + ty * along);
    });
    let branch: number[] | undefined;
    if (b < 0.25) {
      const mx = points[4]!;
      const my = points[5]!;
      const toward = Math.sign(jitters[0]!) || 1;
      branch = [mx, my, mx + tx * 0.35 * r * toward + s.nx * side * 0.1 * r, my + ty * 0.35 * r * toward + s.ny * side * 0.1 * r];
    }
    cracks.push({ points, branch, time: s.time, delay, chance });
  }
  const lastTime = stroke.points[stroke.points.length - 1]!.time;
  return { outline, dimples, cracks, phase, tone, lastTime, settlesAt: lastTime + clayGrownMs };
}

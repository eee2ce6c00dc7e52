import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { curlSpiral, profilePoints, smoothValues, wrapAngle, type MetalStroke, type ProfilePoint } from './metalScheme';

const wireTapPx = 10;

export interface WireGlint {
  readonly offset: number;
  /** px/s */
  readonly pace: number;
  /** px it stays away */
  readonly gap: number;
}

export interface WireLayout {
  readonly points: readonly ProfilePoint[];
  /** The end hook, empty for a tap. */
  readonly curl: readonly ProfilePoint[];
  readonly glints: readonly WireGlint[];
  readonly length: number;
  readonly phase: number;
}

/** Normals from each point's neighbours, with one width and distances and time going on from `from`. */
function curlProfile(spiral: readonly { x: number; y: number }[], width: number, fromDistance: number, time: number): ProfilePoint[] {
  const xs = spiral.map((p) => p.x);
  const ys = spiral.map((p) => p.y);
  return profilePoints(
    xs,
    ys,
    xs.map(() => width),
    xs.map(() => time),
  ).map((p) => ({ ...p, distance: p.distance + fromDistance }));
}

export function wireLayout(stroke: MetalStroke): WireLayout {
  const random = seededRandom(stroke.seed);
  const L = strokeLength(stroke);
  // The fixed draws come first, so a growing stroke's extra glints leave them alone.
  const phase = 2 * Math.PI * random();
  const defaultSide = random() < 0.5 ? -1 : 1;
  const c = 0.85 + 0.3 * random();
  const k = 0.95 + 0.35 * random();
  const u = 2 * Math.PI * random();
  const glints: WireGlint[] = [];
  const glintCount = 1 + Math.min(3, Math.floor(L / 350));
  for (let i = 0; i < glintCount; i += 1) glints.push({ offset: 400 * random(), pace: 20 + 16 * random(), gap: 90 + 130 * random() });
  const first = stroke.points[0]!;

  if (L < wireTapPx) {
    const w = 1.8 + 1.2 * first.pressure;
    const R = (8 + 1.8 * w) * c;
    const lead = [0, 1, 2, 3].map((j) => ({ x: Math.cos(u + Math.PI) * (4 - j) * 2.2, y: Math.sin(u + Math.PI) * (4 - j) * 2.2 }));
    const all = [...lead, ...curlSpiral(0, 0, u, defaultSide, R, Math.max(0.32 * R, 1.3 * w + 0.8), 1.45 * k).slice(0)];
    const mx = all.reduce((s, p) => s + p.x, 0) / all.length;
    const my = all.reduce((s, p) => s + p.y, 0) / all.length;
    const xs = all.map((p) => p.x - mx + first.x);
    const ys = all.map((p) => p.y - my + first.y);
    const points = profilePoints(
      xs,
      ys,
      xs.map(() => w),
      xs.map((_, j) => first.time + 30 + 14 * j),
    );
    return { points, curl: [], glints, length: points[points.length - 1]!.distance, phase };
  }

  const d = Math.max(2.5, L / 600);
  const samples = resampleStroke(stroke, () => d).map((s) => ({ x: s.x, y: s.y, pressure: s.pressure, speed: s.speed, time: s.time }));
  const last = stroke.points[stroke.points.length - 1]!;
  const tail = samples[samples.length - 1]!;
  if (Math.hypot(last.x - tail.x, last.y - tail.y) > 0.5) samples.push({ x: last.x, y: last.y, pressure: last.pressure, speed: last.speed, time: last.time });
  if (samples.length > 1) samples[0] = { ...samples[0]!, speed: samples[1]!.speed };
  const passes = Math.round(clamp(9 / d, 2, 4));
  const xs = smoothValues(
    samples.map((s) => s.x),
    passes,
  );
  const ys = smoothValues(
    samples.map((s) => s.y),
    passes,
  );
  const widths = smoothValues(
    samples.map((s) => 1.2 + 1.5 * s.pressure + 1.1 * (1 - s.speed)),
    10,
  );
  const points = profilePoints(
    xs,
    ys,
    widths,
    samples.map((s) => s.time),
  );

  const n = points.length;
  const E = points[n - 1]!;
  // Short wires have fewer points than the hook looks back over: clamp to the first.
  const V = points[Math.max(0, n - 1 - Math.round(24 / d))]!;
  const B = points[Math.max(0, n - 1 - Math.round(48 / d))]!;
  const heading = V === E ? Math.atan2(E.ny, E.nx) - Math.PI / 2 : Math.atan2(E.y - V.y, E.x - V.x);
  const bend = B === V ? 0 : wrapAngle(heading - Math.atan2(V.y - B.y, V.x - B.x));
  const side = Math.abs(bend) > 0.05 ? Math.sign(bend) : defaultSide;
  const w = clamp(L / 40, 0.45, 1);
  const R = (7 + 1.8 * E.width) * c * w;
  const spiral = curlSpiral(E.x, E.y, heading, side, R, Math.max(0.32 * R, 1.3 * E.width + 0.8), 1.05 * k * (0.6 + 0.4 * w));
  return { points, curl: curlProfile(spiral, E.width, E.distance, E.time + 300), glints, length: E.distance, phase };
}

import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, tau, type GroundStroke } from './groundScheme';

export const logCap = 70;
export const logDropMs = 640;
const logTapPx = 12;

/** A grain line along a log: across -1..1, from and to along -1..1, its wave. */
export interface GrainLine {
  readonly across: number;
  readonly from: number;
  readonly to: number;
  readonly wave: number;
  readonly phase: number;
  readonly light: boolean;
}

/** A knot: along and across in half-lengths and radii, size in radii. */
export interface Knot {
  readonly along: number;
  readonly across: number;
  readonly size: number;
}

/** One cut log lying at (x, y) along `angle`; `face` is the end that shows its cut face. */
export interface Log {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  /** px */
  readonly length: number;
  /** px */
  readonly radius: number;
  readonly born: number;
  readonly tone: number;
  /** 16 bark bumps, -1..1 */
  readonly bumps: readonly number[];
  readonly grain: readonly GrainLine[];
  readonly knots: readonly Knot[];
  readonly rings: number;
  readonly crack: number;
  readonly tilt: number;
  readonly phase: number;
  readonly face: 1 | -1;
}

export interface LogLayout {
  readonly logs: readonly Log[];
  readonly phase: number;
  readonly settlesAt: number;
}

function details(rnd: () => number, r: number, angle: number) {
  const tone = Math.floor(4 * rnd());
  const bumps = Array.from({ length: 16 }, () => 2 * rnd() - 1);
  const count = 4 + (rnd() < 0.5 ? 1 : 0);
  const grain: GrainLine[] = Array.from({ length: count }, (_, k) => ({
    across: -0.78 + ((k + 0.7 * rnd()) / count) * 1.56,
    from: -1 + 0.5 * rnd(),
    to: 0.35 + 0.65 * rnd(),
    wave: 0.03 + 0.05 * rnd(),
    phase: tau * rnd(),
    light: k % 2 === 1,
  }));
  const knotCount = Math.floor(3.2 * rnd());
  const numbers = Array.from({ length: 9 }, () => rnd());
  const knots: Knot[] = Array.from({ length: knotCount }, (_, k) => ({
    along: -0.7 + 1.4 * numbers[3 * k]!,
    across: (numbers[3 * k + 1]! - 0.5) * 1.1,
    size: 0.16 + 0.14 * numbers[3 * k + 2]!,
  }));
  const rings = 3 + Math.floor(2 * rnd() + r / 9);
  const crack = tau * rnd();
  const tilt = 2 * rnd() - 1;
  const phase = tau * rnd();
  const face: 1 | -1 = Math.sin(angle) + 0.35 * Math.cos(angle) >= 0 ? 1 : -1;
  return { tone, bumps, grain, knots, rings, crack, tilt, phase, face };
}

export function logLayout(stroke: GroundStroke): LogLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const length = strokeLength(stroke);
  const radiusAt = (d: number) => {
    const s = pointAtDistance(stroke, d);
    return 6 + 7.5 * clamp(s.pressure) + 3 * (1 - clamp(s.speed));
  };
  const logs: Log[] = [];
  if (length < logTapPx) {
    const first = stroke.points[0]!;
    const r = radiusAt(0) + 1;
    const natural = r * (3.3 + 1.3 * rnd()) + 10;
    const angle = (rnd() - 0.5) * 1.5;
    logs.push({ x: first.x, y: first.y, angle, length: natural, radius: r, born: first.time, ...details(rnd, r, angle) });
  } else {
    let d = 0;
    while (logs.length < logCap) {
      const rest = length - d;
      const r = radiusAt(d);
      const natural = r * (3.3 + 1.3 * rnd()) + 10;
      if (logs.length > 0 && rest < 0.62 * natural) break;
      const size = clamp(rest, 0.62 * natural, natural);
      const a = pointAtDistance(stroke, d);
      const b = pointAtDistance(stroke, Math.min(length, d + size));
      const angle = Math.hypot(b.x - a.x, b.y - a.y) > 2 ? Math.atan2(b.y - a.y, b.x - a.x) : a.angle;
      const born = logs.length === 0 ? a.time : pointAtDistance(stroke, d + 0.62 * natural).time;
      logs.push({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, angle, length: size, radius: r, born, ...details(rnd, r, angle) });
      d += size + 1.5 + 9 * clamp(a.speed) ** 2;
    }
  }
  return { logs: byY(logs), phase, settlesAt: latest(logs.map((l) => l.born)) + 680 };
}

/** The height of a dropped log over its landing, 0..1, at drop progress k. */
export function dropBounce(k: number): number {
  if (k < 0.5) return 1 - (k / 0.5) ** 2;
  if (k < 0.8) {
    const u = (k - 0.5) / 0.3;
    return 0.6 * u * (1 - u);
  }
  if (k < 0.95) {
    const u = (k - 0.8) / 0.15;
    return 0.16 * u * (1 - u);
  }
  return 0;
}

/** How much a log squashes as it lands, at drop progress k. */
export function dropSquash(k: number): number {
  if (k >= 0.5 && k < 0.6) return Math.sin((Math.PI * (k - 0.5)) / 0.1);
  if (k >= 0.8 && k < 0.86) return 0.35 * Math.sin((Math.PI * (k - 0.8)) / 0.06);
  return 0;
}

import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, type GroundStroke } from './groundScheme';

export const basaltCap = 119;
export const basaltRiseMs = 460;

/** A hexagonal column at (x, y) px: radius and height px; crack angle rad; cooling ms. */
export interface Column {
  readonly x: number;
  readonly y: number;
  readonly r: number;
  readonly h: number;
  readonly tone: number;
  readonly crack: number;
  readonly cooling: number;
  readonly born: number;
}

export interface BasaltLayout {
  readonly columns: readonly Column[];
  readonly settlesAt: number;
}

/** The tap's hexagonal cluster: offsets in radii and height factors. */
const cluster = [
  [0, 0, 1],
  [-1.732, 0, 0.55],
  [1.732, 0, 0.6],
  [-0.866, -0.75, 0.75],
  [0.866, -0.75, 0.7],
  [-0.866, 0.75, 0.5],
  [0.866, 0.75, 0.45],
] as const;

export function basaltLayout(stroke: GroundStroke): BasaltLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 1.75 * (9 + 5 * s.pressure));
  const own = () => ({ tone: Math.floor(3 * rnd()), crack: Math.PI * rnd(), cooling: 2600 + 2400 * rnd() });
  const columns: Column[] = [];
  if (samples.length < 2) {
    const s = samples[0]!;
    const q = Array.from({ length: 6 }, rnd);
    const r = 9 + 5 * s.pressure + 1.2 * q[0]!;
    const h = (9 + 20 * s.pressure + 12 * (1 - clamp(s.speed))) * (0.55 + 0.9 * q[1]!);
    cluster.forEach(([dx, dy, f], k) => columns.push({ x: s.x + dx * r, y: s.y + dy * r, r, h: h * f, ...own(), born: s.time + 70 * k }));
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (columns.length >= basaltCap) break;
    const q = Array.from({ length: 6 }, rnd);
    const v = clamp(s.speed);
    const r = 9 + 5 * s.pressure + 1.2 * q[0]!;
    const h = (9 + 20 * s.pressure + 12 * (1 - v)) * (0.55 + 0.9 * q[1]!);
    const x = s.x - Math.sin(s.angle) * 2 * q[2]!;
    const y = s.y + Math.cos(s.angle) * 2 * q[2]!;
    columns.push({ x, y, r, h, ...own(), born: s.time });
    if (1.1 * s.pressure + 0.6 * (1 - v) > 0.8 && q[3]! < 0.85 && columns.length < basaltCap) {
      const c = Math.cos(s.angle);
      const sn = Math.sin(s.angle);
      columns.push({ x: x + 0.87 * r * c - 0.75 * r * sn, y: y - 0.75 * r, r: r * (0.95 + 0.1 * q[4]!), h: h * (1.05 + 0.4 * q[5]!), ...own(), born: s.time + 130 });
    }
  }
  columns.sort((a, b) => a.y - b.y || a.x - b.x);
  return { columns, settlesAt: latest(columns.map((c) => c.born)) + basaltRiseMs };
}

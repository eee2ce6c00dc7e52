import type { Stroke } from '../../model/Stroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export interface BreezePoint {
  readonly x: number;
  readonly y: number;
  /** Unit normal. */
  readonly nx: number;
  readonly ny: number;
  readonly distance: number;
  readonly time: number;
  /** Ribbon width here, px. */
  readonly width: number;
}

export interface BreezeLayout {
  readonly points: readonly BreezePoint[];
  readonly phase: number;
  /** How fast the motes travel along, px/s. */
  readonly flow: number;
  /** Where each mote starts, 0 to 1 along the ribbon. */
  readonly motes: readonly number[];
  readonly length: number;
  /** A stroke too short to show a ribbon curls up where it was tapped. */
  readonly tapRadius: number;
}

export const breezeTapPx = 5;

export function breezeLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BreezeLayout {
  const rand = seededRandom(stroke.seed);
  const pts = stroke.points;
  const points = pts.map((p, i) => {
    const a = pts[Math.max(0, i - 1)]!;
    const b = pts[Math.min(pts.length - 1, i + 1)]!;
    const len = Math.hypot(b.x - a.x, b.y - a.y);
    return {
      x: p.x,
      y: p.y,
      nx: len > 0 ? -(b.y - a.y) / len : 0,
      ny: len > 0 ? (b.x - a.x) / len : 1,
      distance: p.distance,
      time: p.time,
      width: 3 + 5 * (1 - p.speed) + 3 * p.pressure,
    };
  });
  const phase = 2 * Math.PI * rand();
  const meanSpeed = pts.reduce((sum, p) => sum + p.speed, 0) / pts.length;
  const length = strokeLength(stroke);
  const motes = Array.from({ length: Math.min(32, Math.max(2, Math.floor(length / 35))) }, () => rand());
  return { points, phase, flow: 22 + 38 * meanSpeed, motes, length, tapRadius: 10 + 8 * (pts[0]?.pressure ?? 0.5) };
}

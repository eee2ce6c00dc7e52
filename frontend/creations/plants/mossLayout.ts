import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import type { Stroke } from '../../model/Stroke';
import type { Knot } from './woodLayout';

export interface Cushion {
  readonly x: number;
  readonly y: number;
  readonly fromX: number;
  readonly fromY: number;
  readonly r: number;
  readonly squash: number;
  readonly shade: number;
  readonly bornAt: number;
  readonly phase: number;
}

export interface Dew {
  readonly x: number;
  readonly y: number;
  readonly r: number;
  readonly period: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface Spore {
  readonly x: number;
  readonly y: number;
  readonly height: number;
  readonly lean: number;
  readonly bornAt: number;
  readonly phase: number;
}

export interface MossLayout {
  readonly mat: readonly Knot[];
  readonly cushions: readonly Cushion[];
  readonly dews: readonly Dew[];
  readonly spores: readonly Spore[];
  readonly phase: number;
}

export const mossCaps = { mat: 1400, cushions: 1300, dews: 80, spores: 60 } as const;

/** A green mat every 5.5 + 8v px with cushions, dew drops and spore stalks; a tap is one cushion with two small ones. */
export function mossLayout(stroke: Pick<Stroke, 'points' | 'seed'>): MossLayout {
  const next = seededRandom(stroke.seed);
  const P = 2 * Math.PI * next();
  const samples = resampleStroke(stroke, (s) => 5.5 + 8 * s.speed);
  const mat: Knot[] = [];
  const cushions: Cushion[] = [];
  const dews: Dew[] = [];
  const spores: Spore[] = [];
  if (samples.length < 2) {
    const first = stroke.points[0];
    const x = first?.x ?? 0;
    const y = first?.y ?? 0;
    const p = first?.pressure ?? 0.5;
    const u = (first?.time ?? 0) + 60;
    const r = 9 + 4 * p + 2 * next();
    mat.push({ x, y, w: 0.8 * r, time: u - 40 });
    cushions.push({ x, y, fromX: x, fromY: y, r, squash: 0.78, shade: 1 + Math.floor(2 * next()), bornAt: u, phase: 2 * Math.PI * next() });
    for (const side of [-1, 1]) {
      const a = (side < 0 ? Math.PI : 0) + 1.1 * (next() - 0.5);
      const radius = 3 + 1.8 * next();
      const dist = r * (0.85 + 0.25 * next());
      const shade = Math.floor(4 * next());
      const bornAt = u + 110 + 80 * next();
      cushions.push({ x: x + Math.cos(a) * dist, y: y + 0.6 * Math.sin(a) * dist + 1, fromX: x, fromY: y, r: radius, squash: 0.78, shade, bornAt, phase: 2 * Math.PI * next() });
    }
    dews.push({ x: x - 0.25 * r, y: y - 0.32 * r, r: 1.5, period: 3.2 + 1.6 * next(), phase: 2 * Math.PI * next(), bornAt: u + 400 });
    spores.push({ x: x + 0.3 * r, y: y - 0.2 * r, height: 10 + 4 * next(), lean: 4 * (next() - 0.5), bornAt: u + 380, phase: 2 * Math.PI * next() });
    return { mat, cushions, dews, spores, phase: P };
  }
  const L = strokeLength(stroke);
  for (const s of samples) {
    if (mat.length >= mossCaps.mat) break;
    const v = s.speed;
    const p = s.pressure;
    const d = s.distance;
    const q = 1 - v;
    const u = (5 + 12 * q + 10 * p) * (0.86 + 0.14 * Math.sin(d / 21 + P) + 0.08 * Math.sin(d / 7.3 + 2 * P));
    const patchy = 1 - 0.85 * v * (0.5 + 0.25 * Math.sin(d / 9 + 3 * P) + 0.25 * Math.sin(d / 4.3 + P));
    const taper = clamp(0.3 + d / 26) * clamp(0.3 + (L - d) / 26);
    mat.push({ x: s.x, y: s.y, w: 0.78 * u * patchy * taper, time: s.time });
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    // A fast stroke leaves gaps.
    if (!(next() < 0.38 * v)) {
      const count = Math.round(1 + u / 7 + 0.8 * q + 0.6 * next());
      for (let k = 0; k < count && cushions.length < mossCaps.cushions; k += 1) {
        const a = (next() + next() - 1) * u;
        const b = 8 * (next() - 0.5);
        const x = s.x + a * nx + b * Math.cos(s.angle);
        const y = s.y + a * ny + b * Math.sin(s.angle);
        const r = (2.6 + 2.6 * next() + 1.5 * q) * (0.78 + 0.55 * p) * (1 - (0.28 * Math.abs(a)) / Math.max(1, u));
        const h = 0.5 + 0.5 * Math.sin(d / 37 + P + 0.06 * a) + 0.7 * (next() - 0.5);
        const squash = 0.7 + 0.15 * next();
        const bornAt = s.time + 30 + 150 * next();
        cushions.push({ x, y, fromX: s.x, fromY: s.y, r, squash, shade: Math.floor(clamp(h) * 3.999), bornAt, phase: 2 * Math.PI * next() });
        if (r > 3.8 && dews.length < mossCaps.dews && next() < 0.1) {
          const dx = 0.7 * r * (next() - 0.5);
          dews.push({ x: x + dx, y: y - 0.28 * r, r: 1 + 0.8 * next(), period: 2.4 + 3 * next(), phase: 2 * Math.PI * next(), bornAt: s.time + 320 + 160 * next() });
        }
      }
    }
    if (u > 9 && spores.length < mossCaps.spores && next() < 0.09 + 0.08 * q) {
      const o = 1.3 * u * (next() - 0.5);
      const height = (8 + 8 * next() + 5 * q) * (0.8 + 0.5 * p);
      const lean = 5 * (next() - 0.5);
      spores.push({ x: s.x + o * nx, y: s.y + o * ny, height, lean, bornAt: s.time + 300 + 200 * next(), phase: 2 * Math.PI * next() });
    }
  }
  if (cushions.length === 0) {
    const s = samples[samples.length - 1]!;
    const r = 4 + 2 * next();
    cushions.push({ x: s.x, y: s.y, fromX: s.x, fromY: s.y, r, squash: 0.78, shade: 1, bornAt: s.time + 60, phase: 2 * Math.PI * next() });
  }
  return { mat, cushions, dews, spores, phase: P };
}

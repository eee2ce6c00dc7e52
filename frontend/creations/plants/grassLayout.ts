import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import type { Stroke } from '../../model/Stroke';

export interface Blade {
  readonly dx: number;
  readonly dy: number;
  readonly lean: number;
  readonly curl: number;
  readonly height: number;
  readonly width: number;
  readonly shade: number;
  readonly delay: number;
  readonly phase: number;
  readonly seed: boolean;
}

export interface Tuft {
  readonly x: number;
  readonly y: number;
  readonly along: number;
  readonly bornAt: number;
  readonly spread: number;
  readonly blades: readonly Blade[];
}

export interface GrassLayout {
  readonly tufts: readonly Tuft[];
  readonly phase: number;
}

export const tuftCap = 110;

/** A tuft every (11 + 16v)(1 + d/450) px, at most 110; a stroke under 12 px is one tuft of 7 blades. */
export function grassLayout(stroke: Pick<Stroke, 'points' | 'seed'>): GrassLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const tap = strokeLength(stroke) < 12;
  const samples = resampleStroke(stroke, (s) => (11 + 16 * s.speed) * (1 + s.distance / 450)).slice(0, tap ? 1 : tuftCap);
  const tufts = samples.map((s): Tuft => {
    const v = s.speed;
    const p = s.pressure;
    const q = 1 - v;
    const vigour = tap ? 0.35 + 0.4 * p : 0.6 * q + 0.4 * p;
    const n = tap ? 7 : 4 + Math.round(4 * vigour + 2 * next());
    const h = tap ? 20 + 10 * p + 6 * next() : (14 + 30 * q + 10 * next()) * (0.65 + 0.7 * p);
    const spread = tap ? 6 : 3.5 + 5.5 * vigour;
    const lean = tap ? 0 : 0.1 * Math.cos(s.angle) + 0.2 * (next() - 0.5);
    const w = (2.2 + 1.2 * q + 0.8 * p) * (tap ? 0.9 : 1);
    const middle = Math.floor(n / 2);
    const head = next() < (tap ? 0.4 : 0.14 + 0.12 * q);
    const blades: Blade[] = [];
    for (let b = 0; b < n; b += 1) {
      const u = clamp((n > 1 ? (b / (n - 1)) * 2 - 1 : 0) + 0.25 * (next() - 0.5), -1, 1);
      const seed = head && b === middle;
      const side = u !== 0 ? Math.sign(u) : next() < 0.5 ? -1 : 1;
      const dx = u * spread;
      const dy = 3 * (next() - 0.5);
      const bladeLean = lean + u * (0.3 + 0.3 * next());
      const curl = side * (0.2 + 0.6 * next()) * (seed ? 0.35 : next() < 0.2 ? -0.6 : 1);
      const height = h * (0.55 + 0.45 * (1 - Math.abs(u) ** 1.5)) * (0.85 + 0.3 * next()) * (seed ? 1.12 : 1);
      const width = w * (0.8 + 0.4 * next()) * (seed ? 0.45 : 1);
      blades.push({ dx, dy, lean: bladeLean, curl, height, width, shade: next(), delay: 220 * next(), phase: 2 * Math.PI * next(), seed });
    }
    return { x: s.x, y: s.y + 2 * (next() - 0.5), along: s.distance, bornAt: s.time + 40, spread, blades };
  });
  return { tufts, phase };
}

import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const lapisCap = 54;
/** A chunk grows over this, ms. */
export const chunkGrowMs = 340;

export interface LapisFleck {
  /** Offset from the chunk's centre, px. */
  readonly dx: number;
  readonly dy: number;
  /** px */
  readonly size: number;
  readonly rate: number;
  readonly phase: number;
}

export interface LapisChunk {
  readonly x: number;
  readonly y: number;
  /** Corner offsets from the centre, flat pairs, px. */
  readonly corners: readonly number[];
  /** Each vein's start and end offsets [sx, sy, ex, ey], px. */
  readonly veins: readonly (readonly number[])[];
  readonly flecks: readonly LapisFleck[];
  /** The corner the lit facet starts at. */
  readonly cut: number;
  readonly tone: number;
  /** px */
  readonly r: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Blue chunks with white veins and gold flecks. */
export function lapisLayout(stroke: MineralStroke): LapisChunk[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const chunks: LapisChunk[] = [];
  for (const s of samplesEvery(stroke, (q) => 15 + 18 * q.speed)) {
    if (chunks.length >= lapisCap) break;
    const r = (6 + 4 * s.pressure + 3 * (1 - s.speed) + 3 * rnd()) * (single ? 1.6 : 1);
    const count = 6 + Math.floor(3 * rnd());
    const b = tau * rnd();
    const corners: number[] = [];
    for (let j = 0; j < count; j += 1) {
      const a = b + (tau * j) / count + (rnd() - 0.5) * 0.5;
      const radius = r * (0.68 + 0.5 * rnd());
      corners.push(Math.cos(a) * radius, Math.sin(a) * radius * 0.88);
    }
    const veinCount = rnd() < 0.5 ? 2 : 1;
    const veins = Array.from({ length: veinCount }, () => {
      const e = Math.PI * rnd();
      const f = e + Math.PI + (tau * rnd() - Math.PI) * 0.25;
      return [0.8 * r * Math.cos(e), 0.7 * r * Math.sin(e), 0.8 * r * Math.cos(f), 0.7 * r * Math.sin(f)];
    });
    const fleckCount = 6 + Math.floor(5 * rnd());
    const flecks = Array.from({ length: fleckCount }, () => {
      const a = tau * rnd();
      const d = Math.sqrt(rnd()) * 0.7 * r;
      return { dx: Math.cos(a) * d, dy: Math.sin(a) * d * 0.85, size: 0.6 + 0.8 * rnd(), rate: 0.5 + 0.9 * rnd(), phase: tau * rnd() };
    });
    const cut = Math.floor(rnd() * count);
    const tone = toneOf(rnd);
    const phase = tau * rnd();
    chunks.push({ x: s.x, y: s.y, corners, veins, flecks, cut, tone, r, phase, bornAt: s.time + 60 });
  }
  return chunks;
}

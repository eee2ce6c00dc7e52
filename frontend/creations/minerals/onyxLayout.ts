import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const onyxCap = 40;
/** A slab grows over this, ms. */
export const slabGrowMs = 380;

export interface OnyxBand {
  /** Height across the slab, in shares of ry, -0.8..0.8. */
  readonly offset: number;
  /** Share of ry. */
  readonly thick: number;
  readonly strength: number;
}

export interface OnyxSlab {
  readonly x: number;
  readonly y: number;
  /** px */
  readonly rx: number;
  readonly ry: number;
  readonly bands: readonly OnyxBand[];
  /** rad */
  readonly turn: number;
  /** Colour of the bands: white, grey or rose. */
  readonly tone: number;
  /** A fraction of the gleam's cycle. */
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Banded black slabs lying along the stroke; a tap is one larger slab at a random turn. */
export function onyxLayout(stroke: MineralStroke): OnyxSlab[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const slabs: OnyxSlab[] = [];
  for (const s of samplesEvery(stroke, (q) => 17 + 22 * q.speed)) {
    if (slabs.length >= onyxCap) break;
    const rx = (10.5 + 5 * s.pressure + 4 * (1 - s.speed) + 3 * rnd()) * (single ? 1.4 : 1);
    const count = 3 + Math.floor(3 * rnd());
    const bands = Array.from({ length: count }, (_, e) => ({
      offset: ((e + 0.5) / count) * 1.6 - 0.8 + (rnd() - 0.5) * 0.16,
      thick: 0.08 + 0.16 * rnd(),
      strength: 0.35 + 0.65 * rnd(),
    }));
    const ry = rx * (0.42 + 0.16 * rnd());
    const turn = single ? Math.PI * rnd() : s.angle + (rnd() - 0.5) * 0.6;
    const tone = toneOf(rnd);
    const phase = rnd();
    const rate = 0.1 + 0.08 * rnd();
    slabs.push({ x: s.x, y: s.y, rx, ry, bands, turn, tone, phase, rate, bornAt: s.time + 60 });
  }
  return slabs;
}

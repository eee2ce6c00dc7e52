import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const malachiteCap = 18;
/** A lobe grows over this, ms. */
export const lobeGrowMs = 460;

export interface MalachiteLobe {
  /** Offset from the mass's place, px. */
  readonly dx: number;
  readonly dy: number;
  /** px */
  readonly rx: number;
  readonly ry: number;
}

export interface MalachiteMass {
  readonly x: number;
  readonly y: number;
  readonly lobes: readonly MalachiteLobe[];
  /** Rings of colour from rim to centre. */
  readonly bands: number;
  /** How fast the bands flow, cycles a world second (signed). */
  readonly flow: number;
  readonly tone: number;
  /** A fraction of a cycle. */
  readonly phase: number;
  readonly bornAt: number;
}

/** Lobed green masses, two or three lobes every 22 to 44 px. */
export function malachiteLayout(stroke: MineralStroke): MalachiteMass[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const masses: MalachiteMass[] = [];
  for (const s of samplesEvery(stroke, (q) => 22 + 22 * q.speed)) {
    if (masses.length >= malachiteCap) break;
    const a = (8 + 4 * s.pressure + 4 * (1 - s.speed) + 3 * rnd()) * (single ? 1.3 : 1);
    const count = single ? 3 : rnd() < 0.3 + 0.4 * (1 - s.speed) + 0.2 * s.pressure ? 3 : 2;
    const lobes = Array.from({ length: count }, (_, e) => {
      const n = a * (0.8 + 0.3 * rnd());
      const dx = (e - (count - 1) / 2) * 0.95 * a + (rnd() - 0.5) * 0.2 * a;
      const dy = (rnd() - 0.5) * 0.35 * a;
      return { dx, dy, rx: n, ry: n * (0.7 + 0.2 * rnd()) };
    });
    const bands = 3 + Math.floor(3 * rnd());
    const flow = (rnd() < 0.5 ? -1 : 1) * (0.05 + 0.05 * rnd());
    const tone = toneOf(rnd);
    const phase = rnd();
    masses.push({ x: s.x, y: s.y, lobes, bands, flow, tone, phase, bornAt: s.time + 60 });
  }
  return masses;
}

import { seededRandom } from '../../model/seededRandom';
import type { SceneMetrics } from '../SceneBehaviour';

/** Rows of the great peak from its top to its foot. */
export const peakRows = 40;

const bump = (f: number, at: number, width: number, height: number) => height * Math.exp(-(((f - at) / width) ** 2));

/** The ragged wobble of one flank: four sines from the seed, growing from the peak down. */
function flankWobble(seed: number, amp: number): (f: number) => number {
  const next = seededRandom(seed);
  const waves = [0, 1, 2, 3].map((j) => ({ k: 6 + 5 * j + 4 * next(), p: next() * 2 * Math.PI, a: amp / (1 + 0.8 * j) }));
  return (f) => Math.min(1, (2.5 * f) ** 2) * waves.reduce((sum, w) => sum + w.a * Math.sin(w.k * f + w.p), 0);
}

export interface PeakPlace {
  /** the top, fractions of the world */
  readonly x: number;
  readonly y: number;
  /** the foot, fraction of the height */
  readonly foot: number;
  /** half-widths, fractions of 170 scene units */
  readonly halfL: number;
  readonly halfR: number;
}

type Point = { x: number; y: number };

/** The great peak's rows in world px: its left flank, the edge of its lit face and its right flank, top first. */
export function peakOutline(o: PeakPlace, { width: W, height: H, unit: u }: SceneMetrics): { face: Point[]; lit: Point[]; right: Point[] } {
  const px = o.x * W;
  const py = o.y * H;
  const L = o.halfL * 170 * u;
  const R = o.halfR * 170 * u;
  const wL = flankWobble(5, 0.045);
  const wR = flankWobble(9, 0.04);
  const face: Point[] = [];
  const lit: Point[] = [];
  const right: Point[] = [];
  for (let row = 0; row <= peakRows; row += 1) {
    const f = row / peakRows;
    const y = py + (o.foot * H - py) * f;
    const xL = px - L * Math.max(0.55 * f, f ** 1.02 + wL(f) + bump(f, 0.6, 0.05, 0.05));
    const xR = px + R * Math.max(0.55 * f, f ** 1.08 + wR(f) + bump(f, 0.45, 0.04, 0.07) + bump(f, 0.8, 0.08, 0.1));
    face.push({ x: xL, y });
    lit.push({ x: xL + (xR - xL) * (0.55 + 0.09 * Math.sin(7 * f + 0.6)), y });
    right.push({ x: xR, y });
  }
  return { face, lit, right };
}

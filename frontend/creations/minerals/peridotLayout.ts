import { seededRandom } from '../../model/seededRandom';
import { samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const peridotCap = 300;
/** A grain falls into place over this, ms. */
export const grainFallMs = 300;
/** Samples every this many px. */
const spacingPx = 8;

export interface PeridotGrain {
  readonly x: number;
  readonly y: number;
  /** A cut gem among the grains. */
  readonly cut: boolean;
  /** px */
  readonly r: number;
  readonly turn: number;
  readonly tone: number;
  /** Six radius factors of its hexagon. */
  readonly shape: readonly number[];
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** A heaped band of small green grains with a few cut gems. */
export function peridotLayout(stroke: MineralStroke): PeridotGrain[] {
  const rnd = seededRandom(stroke.seed);
  const grains: PeridotGrain[] = [];
  for (const s of samplesEvery(stroke, () => spacingPx)) {
    if (grains.length >= peridotCap) break;
    const w = 1 - s.speed;
    const half = 8 + 7 * s.pressure + 6 * w;
    const lift = 4 + 6 * s.pressure + 5 * w;
    const count = rnd() < 0.5 ? 2 : 1;
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    for (let j = 0; j < count && grains.length < peridotCap; j += 1) {
      const o = (rnd() + rnd() - 1) * half;
      const l = rnd() * lift * Math.max(0, 1 - (o / half) ** 2);
      const cut = rnd() < 0.07;
      const r = cut ? 6 + 2.4 * rnd() : 2.8 + 2.4 * rnd();
      const turn = tau * rnd();
      const tone = toneOf(rnd);
      const shape = Array.from({ length: 6 }, () => 0.78 + 0.3 * rnd());
      const phase = tau * rnd();
      const rate = 0.5 + 0.7 * rnd();
      grains.push({ x: s.x + nx * o, y: s.y + ny * o * 0.35 - l, cut, r, turn, tone, shape, phase, rate, bornAt: s.time + 40 + 20 * j });
    }
  }
  return grains;
}

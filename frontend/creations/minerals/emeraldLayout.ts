import { seededRandom } from '../../model/seededRandom';
import { headingSide, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const emeraldCap = 60;
/** A column grows over this, ms. */
export const columnGrowMs = 520;

/** An inclusion inside a column. */
export interface Wisp {
  /** Fraction of the column's height, 0.15..0.85. */
  readonly along: number;
  /** In half-widths. */
  readonly across: number;
  /** px */
  readonly length: number;
  /** rad */
  readonly angle: number;
}

export interface EmeraldColumn {
  readonly x: number;
  readonly y: number;
  readonly wisps: readonly Wisp[];
  /** px */
  readonly height: number;
  /** Half-width, px. */
  readonly width: number;
  /** rad */
  readonly lean: number;
  readonly tone: number;
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Clusters of prismatic columns, the main one at the sample and the others beside it. */
export function emeraldLayout(stroke: MineralStroke): EmeraldColumn[] {
  const rnd = seededRandom(stroke.seed);
  const columns: EmeraldColumn[] = [];
  for (const s of samplesEvery(stroke, (q) => 36 + 34 * q.speed)) {
    if (columns.length >= emeraldCap) break;
    const count = 2 + Math.min(2, Math.floor(1.6 * (1 - s.speed) + 1.5 * s.pressure + 0.7 * rnd()));
    const d = headingSide(s.angle);
    for (let a = 0; a < count; a += 1) {
      const main = a === count - 1;
      const l = main ? 0 : (a % 2 === 1 ? 1 : -1) * (1 + Math.floor(a / 2));
      const wisps = Array.from({ length: 3 }, () => ({ along: 0.15 + 0.7 * rnd(), across: (rnd() - 0.5) * 1.3, length: 5 + 8 * rnd(), angle: (rnd() - 0.5) * 1.6 }));
      const x = main ? s.x : s.x + 8.5 * l + (rnd() - 0.5) * 3;
      const y = main ? s.y : s.y + 1 + 2 * rnd();
      const height = (main ? 1 : 0.55 + 0.3 * rnd()) * (30 + 22 * (1 - s.speed) + 10 * rnd()) * (0.8 + 0.5 * s.pressure);
      const width = (main ? 5.2 : 3.6 + 1.2 * rnd()) * (0.9 + 0.4 * s.pressure);
      const lean = d * (0.02 + 0.09 * rnd()) + (main ? 0 : 0.04 * l);
      const tone = toneOf(rnd);
      const phase = 2 * Math.PI * rnd();
      const rate = 0.4 + 0.5 * rnd();
      columns.push({ x, y, wisps, height, width, lean, tone, phase, rate, bornAt: s.time + 60 + (main ? 90 : 0) });
    }
  }
  return columns;
}

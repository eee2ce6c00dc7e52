import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { lightSeam, type SeamPoint } from './sunbeamLayout';

/** Only the first this many samples let a column fall. */
export const maxColumns = 26;

export interface Thread {
  /** Across the column, -1 to 1 of its half-width. */
  readonly across: number;
  /** How far down it reaches, 0.55 to 1 of the column. */
  readonly reach: number;
  readonly strength: number;
  /** Twinkle rate, rad/s. */
  readonly rate: number;
  /** radians */
  readonly phase: number;
}

export interface DustGrain {
  /** Across the column, -0.8 to 0.8 of its half-width. */
  readonly across: number;
  /** How fast it rises, 0.5 to 1.3. */
  readonly climb: number;
  /** Where in its rise it starts, 0 to 1. */
  readonly phase: number;
  /** Size factor, 0.8 to 1.7. */
  readonly size: number;
}

export interface Column {
  /** Its top on the edge, world px. */
  readonly x: number;
  readonly y: number;
  /** px */
  readonly length: number;
  /** Half-width, px. */
  readonly width: number;
  readonly strength: number;
  /** Sideways px per px down. */
  readonly lean: number;
  readonly threads: readonly Thread[];
  readonly dust: readonly DustGrain[];
  /** radians */
  readonly phase: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface MoonbeamLayout {
  readonly columns: readonly Column[];
  /** The pale edge the columns fall from. */
  readonly edge: readonly SeamPoint[];
}

/** Pale columns of moonlight falling from an edge along the stroke. */
export function moonbeamLayout(stroke: Pick<Stroke, 'points' | 'seed'>): MoonbeamLayout {
  const next = seededRandom(stroke.seed);
  const columns: Column[] = [];
  for (const s of resampleStroke(stroke, (q) => 34 + 40 * q.speed)) {
    if (columns.length >= maxColumns) break;
    const v = s.speed;
    const p = s.pressure;
    const n = 6 + Math.floor(4 * next());
    const threads: Thread[] = [];
    for (let i = 0; i < n; i += 1) {
      threads.push({
        across: (2 * (i + 0.5)) / n - 1 + 0.18 * (next() - 0.5),
        reach: 0.55 + 0.45 * next(),
        strength: 0.5 + 0.5 * next(),
        rate: 0.5 + 0.9 * next(),
        phase: 2 * Math.PI * next(),
      });
    }
    const dust: DustGrain[] = [];
    for (let i = 0; i < 4; i += 1) {
      dust.push({ across: 1.6 * next() - 0.8, climb: 0.5 + 0.8 * next(), phase: next(), size: 0.8 + 0.9 * next() });
    }
    columns.push({
      x: s.x,
      y: s.y,
      length: (105 + 110 * (1 - v) + 30 * next()) * (0.8 + 0.4 * p),
      width: 8 + 7 * next() + 6 * p + 3 * (1 - v),
      strength: 0.55 + 0.2 * p + 0.2 * (1 - v) + 0.1 * next(),
      lean: 0.05 * (next() - 0.5),
      threads,
      dust,
      phase: 2 * Math.PI * next(),
      bornAt: s.time + 60,
    });
  }
  return { columns, edge: lightSeam(stroke) };
}

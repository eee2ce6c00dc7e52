import { clamp } from '../model/clamp';
import type { MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';

/** A painted stroke boiled down for behaviours that answer everything painted. */
export interface StrokeSummary {
  readonly seed: number;
  /** Up to 12 points spread evenly over the stroke. */
  readonly points: readonly StrokePoint[];
  /** 0.35 to 1, growing with the stroke's length up to 180 px. */
  readonly strength: number;
  readonly material: MaterialId;
}

const summaryPoints = 12;
const maxSummaries = 24;
/** A stroke this long, px, or longer has full strength. */
const fullStrengthPx = 180;

function paintedLength(points: readonly StrokePoint[]): number {
  const first = points[0];
  const last = points.at(-1);
  return first && last ? Math.max(0, last.distance - first.distance) : 0;
}

/** Adds from the smallest term up, so the sum does not depend on stroke order. */
function sumSmallestFirst(terms: number[]): number {
  return terms.sort((a, b) => a - b).reduce((sum, t) => sum + t, 0);
}

/** Orders by seed, then the first point's x and y, so every program picks the same strokes. */
function bySeedThenStart(a: Stroke, b: Stroke): number {
  const pa = a.points[0]!;
  const pb = b.points[0]!;
  return a.seed - b.seed || pa.x - pb.x || pa.y - pb.y;
}

/**
 * The summaries of the 24 strokes with points that have the smallest seeds,
 * in that order: the choice does not depend on the order strokes arrived in.
 */
export function strokeSummaries(strokes: readonly Stroke[]): StrokeSummary[] {
  const summaries: StrokeSummary[] = [];
  const painted = strokes
    .filter((s) => s.points.length > 0)
    .sort(bySeedThenStart)
    .slice(0, maxSummaries);
  for (const stroke of painted) {
    const count = stroke.points.length;
    const r = Math.min(count, summaryPoints);
    const points = Array.from({ length: r }, (_, j) => stroke.points[Math.round((j * (count - 1)) / Math.max(1, r - 1))]!);
    summaries.push({
      seed: stroke.seed,
      points,
      strength: 0.35 + 0.65 * clamp(paintedLength(stroke.points) / fullStrengthPx),
      material: stroke.material,
    });
  }
  return summaries;
}

/** How much has been painted: 1/12 per stroke plus its length over 2400 px. */
export function paintedAmount(strokes: readonly Stroke[]): number {
  return sumSmallestFirst(strokes.map((s) => (s.points.length === 0 ? 0 : 1 / 12 + paintedLength(s.points) / 2400)));
}

/** 0 to 1: how close painted strokes come to (x, y) within `reach` px. */
export function strokeNearness(strokes: readonly Stroke[], x: number, y: number, reach: number): number {
  const terms = strokeSummaries(strokes).map((summary) => {
    let nearest = Infinity;
    for (const p of summary.points) nearest = Math.min(nearest, Math.hypot(p.x - x, p.y - y));
    return clamp(1 - nearest / Math.max(1, reach)) ** 1.4 * summary.strength;
  });
  return clamp(sumSmallestFirst(terms));
}

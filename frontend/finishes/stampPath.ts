/** An ellipse of paint in unit coordinates of the canvas it is stamped on. */
export interface StampEllipse {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
}

/** Stamps along one segment are capped at this many. */
export const maxSegmentStamps = 8192;

/** Where a segment from a to b, grown by a margin, crosses the unit square: [t0, t1], or none. */
function clip(a: StampEllipse, b: StampEllipse, mx: number, my: number): [number, number] | undefined {
  let t0 = 0;
  let t1 = 1;
  const edges: [number, number, number][] = [
    [a.x, b.x - a.x, -mx],
    [a.y, b.y - a.y, -my],
  ];
  for (const [p, d, m] of edges) {
    const lo = m;
    const hi = 1 - m;
    if (d === 0) {
      if (p < lo || p > hi) return undefined;
      continue;
    }
    let ta = (lo - p) / d;
    let tb = (hi - p) / d;
    if (ta > tb) [ta, tb] = [tb, ta];
    t0 = Math.max(t0, ta);
    t1 = Math.min(t1, tb);
    if (t0 > t1) return undefined;
  }
  return [t0, t1];
}

/** Stamps one frame may make across every mask, before the rest waits for the next frame. */
export const frameStamps = 16384;

/**
 * How many stamps may still be made this frame. Stamping stops at the first segment that finds it
 * spent, so one frame's work stays within the budget plus one segment; the rest waits for a refill.
 */
export class StampBudget {
  left: number;

  constructor(readonly perFrame = frameStamps) {
    this.left = perFrame;
  }

  refill(): void {
    this.left = this.perFrame;
  }

  get spent(): boolean {
    return !(this.left > 0);
  }
}

/** What one call of `stampAlong` did: stamps made and the index to continue from. */
export interface StampProgress {
  readonly stamps: number;
  readonly next: number;
}

/**
 * Stamps the ellipses from index `from` onto a canvas of width by height px: the first one alone, then
 * each segment clipped to the unit square grown by its larger radii, with stamps close enough to
 * overlap. stamp gets canvas px, radii at least half a pixel. With a budget, each stamp costs `cost`
 * of it and stamping stops before the first segment that finds it spent.
 */
export function stampAlong(
  points: readonly StampEllipse[],
  width: number,
  height: number,
  from: number,
  stamp: (x: number, y: number, rx: number, ry: number) => void,
  budget?: StampBudget,
  cost = 1,
): StampProgress {
  const start = Number.isFinite(from) ? Math.max(0, Math.floor(from)) : points.length;
  if (!(width > 0) || !(height > 0)) return { stamps: 0, next: Math.max(start, points.length) };
  let stamps = 0;
  const put = (x: number, y: number, rx: number, ry: number) => {
    if (![x, y, rx, ry].every(Number.isFinite)) return;
    if (x + rx < 0 || x - rx > 1 || y + ry < 0 || y - ry > 1) return;
    stamp(x * width, y * height, Math.max(0.5, rx * width), Math.max(0.5, ry * height));
    stamps += 1;
    if (budget) budget.left -= cost;
  };
  for (let i = start; i < points.length; i += 1) {
    if (budget?.spent) return { stamps, next: i };
    const b = points[i]!;
    if (i === 0) {
      put(b.x, b.y, b.rx, b.ry);
      continue;
    }
    const a = points[i - 1]!;
    const mx = Math.max(a.rx, b.rx);
    const my = Math.max(a.ry, b.ry);
    const span = clip(a, b, mx, my);
    if (!span) continue;
    const [t0, t1] = span;
    const u = Math.max(0.5 / width, 0.35 * Math.min(a.rx, b.rx));
    const v = Math.max(0.5 / height, 0.35 * Math.min(a.ry, b.ry));
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const steps = Math.hypot(dx / u, dy / v) * (t1 - t0);
    // NaN or infinite lengths stamp once rather than loop without end
    const count = Number.isFinite(steps) ? Math.min(maxSegmentStamps, Math.max(1, Math.ceil(steps))) : 1;
    for (let k = t0 > 0 ? 0 : 1; k <= count; k += 1) {
      const t = t0 + ((t1 - t0) * k) / count;
      put(a.x + dx * t, a.y + dy * t, a.rx + (b.rx - a.rx) * t, a.ry + (b.ry - a.ry) * t);
    }
  }
  return { stamps, next: Math.max(start, points.length) };
}

/** `stampAlong` without a budget; answers how many stamps were made. */
export function stampPath(points: readonly StampEllipse[], width: number, height: number, from: number, stamp: (x: number, y: number, rx: number, ry: number) => void): number {
  return stampAlong(points, width, height, from, stamp).stamps;
}

/** One sample of a water body's centre line. */
export interface BodySample {
  /** Centre, world px. */
  readonly x: number;
  readonly y: number;
  /** Unit normal of the centre line. */
  readonly nx: number;
  readonly ny: number;
  /** Half-width of the body, px. */
  readonly radius: number;
  /** Distance along the stroke, px. */
  readonly distance: number;
  /** Stroke time at which the sample is reached, ms. */
  readonly time: number;
}

/** A sample record that a frame writes into instead of making a new one. */
export type ScratchSample = { -readonly [K in keyof BodySample]: BodySample[K] };

export function scratchSample(): ScratchSample {
  return { x: 0, y: 0, nx: 0, ny: 1, radius: 0, distance: 0, time: 0 };
}

/**
 * The sample at a distance: the first or last sample outside the body, else the
 * blend of the two samples round it with the normal renormalised.
 */
export function bodySampleAt(samples: readonly BodySample[], distance: number, emptyMessage: string): BodySample {
  return endSample(samples, distance, emptyMessage) ?? bodySampleInto(samples, distance, emptyMessage, scratchSample());
}

/** The end sample when the distance lies outside the body; fails on an empty list. */
function endSample(samples: readonly BodySample[], distance: number, emptyMessage: string): BodySample | undefined {
  const first = samples[0];
  const last = samples[samples.length - 1];
  if (!first || !last) throw new Error(emptyMessage);
  if (distance <= first.distance) return first;
  if (distance >= last.distance) return last;
  return undefined;
}

/** As `bodySampleAt`, written into `out`; for the per-frame paths. */
export function bodySampleInto(samples: readonly BodySample[], distance: number, emptyMessage: string, out: ScratchSample): ScratchSample {
  const end = endSample(samples, distance, emptyMessage);
  if (end) {
    out.x = end.x;
    out.y = end.y;
    out.nx = end.nx;
    out.ny = end.ny;
    out.radius = end.radius;
    out.distance = end.distance;
    out.time = end.time;
    return out;
  }
  let lo = 0;
  let hi = samples.length - 1;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if ((samples[mid] as BodySample).distance <= distance) lo = mid;
    else hi = mid;
  }
  const a = samples[lo] as BodySample;
  const b = samples[hi] as BodySample;
  const span = b.distance - a.distance;
  const f = span > 0 ? (distance - a.distance) / span : 0;
  let nx = a.nx + (b.nx - a.nx) * f;
  let ny = a.ny + (b.ny - a.ny) * f;
  const length = Math.hypot(nx, ny);
  if (length > 0) {
    nx /= length;
    ny /= length;
  } else {
    nx = a.nx;
    ny = a.ny;
  }
  out.x = a.x + (b.x - a.x) * f;
  out.y = a.y + (b.y - a.y) * f;
  out.nx = nx;
  out.ny = ny;
  out.radius = a.radius + (b.radius - a.radius) * f;
  out.distance = distance;
  out.time = a.time + (b.time - a.time) * f;
  return out;
}

/** Width easing of every water body: 1 - (1 - g)^3 of the growth progress g. */
export function growth(elapsed: number, time: number, lagMs: number, growMs: number): number {
  const g = Math.min(1, Math.max(0, (elapsed - time - lagMs) / growMs));
  return 1 - (1 - g) ** 3;
}

/** Unit normals along a polyline from the neighbours `reach` indices away on each side. */
export function polylineNormals(points: readonly { readonly x: number; readonly y: number }[], reach = 1): { nx: number; ny: number }[] {
  const out: { nx: number; ny: number }[] = [];
  const last = points.length - 1;
  for (let i = 0; i <= last; i += 1) {
    let dx = 0;
    let dy = 0;
    for (let k = reach; k >= 1 && Math.hypot(dx, dy) < 0.001; k -= 1) {
      const a = points[Math.max(0, i - k)];
      const b = points[Math.min(last, i + k)];
      if (a && b) {
        dx = b.x - a.x;
        dy = b.y - a.y;
      }
    }
    const length = Math.hypot(dx, dy) || 1;
    out.push(dx === 0 && dy === 0 ? { nx: 0, ny: 1 } : { nx: -dy / length, ny: dx / length });
  }
  return out;
}

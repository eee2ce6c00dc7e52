import type { Trace, TraceDot } from '../InkStyle';

const cache = new WeakMap<Trace, { readonly count: number; readonly stepPx: number; readonly sparse: Trace }>();

/**
 * The trace with its dots at least `stepPx` apart along each polyline, keeping
 * every polyline's first and last dot: what an ink repainted every frame draws
 * its lines over, at a fraction of the geometry.
 */
export function sparseTrace(trace: Trace, stepPx: number): Trace {
  const cached = cache.get(trace);
  if (cached && cached.count === trace.dots.length && cached.stepPx === stepPx) return cached.sparse;
  const dots = trace.dots;
  const kept: TraceDot[] = [];
  let lastS = -Infinity;
  for (let i = 0; i < dots.length; i += 1) {
    const d = dots[i]!;
    const next = dots[i + 1];
    const ends = d.lift === true || i === 0 || next === undefined || next.lift === true;
    if (ends || d.s - lastS >= stepPx) {
      kept.push(d);
      lastS = d.s;
    }
  }
  const sparse = kept.length === dots.length ? trace : { dots: kept, length: trace.length };
  cache.set(trace, { count: dots.length, stepPx, sparse });
  return sparse;
}

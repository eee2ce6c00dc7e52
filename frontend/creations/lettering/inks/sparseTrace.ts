import type { Trace, TraceDot } from '../InkStyle';

const cache = new WeakMap<Trace, { readonly count: number; readonly stepPx: number; readonly sparse: Trace }>();

/** A dot is kept early where the line has turned this much since the last one kept (cos 0.2 rad). */
const bendCos = Math.cos(0.2);

/**
 * The trace with its dots at least `stepPx` apart along each polyline, except
 * where it bends, keeping every polyline's first and last dot: what an ink
 * repainted every frame draws its lines over, at a fraction of the geometry.
 */
export function sparseTrace(trace: Trace, stepPx: number): Trace {
  const cached = cache.get(trace);
  if (cached && cached.count === trace.dots.length && cached.stepPx === stepPx) return cached.sparse;
  const dots = trace.dots;
  const kept: TraceDot[] = [];
  let last: TraceDot | undefined;
  for (let i = 0; i < dots.length; i += 1) {
    const d = dots[i]!;
    const next = dots[i + 1];
    const ends = d.lift === true || next === undefined || next.lift === true;
    if (last === undefined || ends || d.s - last.s >= stepPx || d.tx * last.tx + d.ty * last.ty < bendCos) {
      kept.push(d);
      last = d;
    }
  }
  const sparse = kept.length === dots.length ? trace : { dots: kept, length: trace.length };
  cache.set(trace, { count: dots.length, stepPx, sparse });
  return sparse;
}

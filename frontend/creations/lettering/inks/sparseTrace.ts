import type { Trace, TraceDot } from '../InkStyle';
import type { TraceMemo } from '../TraceMemo';

/** A dot is kept early where the line has turned this much since the last one kept (cos 0.2 rad). */
const bendCos = Math.cos(0.2);

/**
 * The trace with its dots at least `stepPx` apart along each polyline, except
 * where it bends, keeping every polyline's first and last dot: what an ink
 * repainted every frame draws its lines over, at a fraction of the geometry.
 * Kept in `memo`.
 */
export function sparseTrace(memo: TraceMemo, trace: Trace, stepPx: number): Trace {
  return memo.keep('sparse', trace, `${trace.dots.length}|${stepPx}`, () => sparsened(trace, stepPx));
}

function sparsened(trace: Trace, stepPx: number): Trace {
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
  return kept.length === dots.length ? trace : { dots: kept, length: trace.length };
}

import type { StrokePoint } from '../../model/Stroke';
import type { LetterBounds, Trace, TraceDot } from './InkStyle';

/** A point of a path to trace: world px, the stroke time it is drawn at (ms) and its pressure. */
export interface TracePoint {
  readonly x: number;
  readonly y: number;
  readonly at: number;
  readonly pressure: number;
}

/** The dot spacing of a trace of this length, px: at most about 520 dots. */
export function traceSpacing(length: number): number {
  return Math.max(3, length / 520);
}

function lineLength(line: readonly TracePoint[]): number {
  let length = 0;
  for (let i = 1; i < line.length; i += 1) length += Math.hypot(line[i]!.x - line[i - 1]!.x, line[i]!.y - line[i - 1]!.y);
  return length;
}

/** Points every `spacing` px along the line from its start to its end (the end included). */
function resample(line: readonly TracePoint[], spacing: number): TracePoint[] {
  const out: TracePoint[] = [line[0]!];
  let next = spacing;
  let walked = 0;
  for (let i = 1; i < line.length; i += 1) {
    const a = line[i - 1]!;
    const b = line[i]!;
    const seg = Math.hypot(b.x - a.x, b.y - a.y);
    while (seg > 0 && next <= walked + seg) {
      const f = (next - walked) / seg;
      out.push({ x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f, at: a.at + (b.at - a.at) * f, pressure: a.pressure + (b.pressure - a.pressure) * f });
      next += spacing;
    }
    walked += seg;
  }
  const end = line[line.length - 1]!;
  const last = out[out.length - 1]!;
  if (line.length > 1 && Math.hypot(end.x - last.x, end.y - last.y) > 1e-6) out.push(end);
  return out;
}

/** 1-2-1 smoothing of the positions, the end dots kept. */
function smoothed(points: readonly TracePoint[]): TracePoint[] {
  return points.map((p, i) => {
    if (i === 0 || i === points.length - 1) return p;
    const a = points[i - 1]!;
    const b = points[i + 1]!;
    return { ...p, x: (a.x + 2 * p.x + b.x) / 4, y: (a.y + 2 * p.y + b.y) / 4 };
  });
}

/** Dots along polylines, `lift` on the first dot of each after the first; tangents from two dots before to two after. */
function traceOf(lines: readonly (readonly TracePoint[])[], smooth: boolean): Trace {
  const usable = lines.filter((line) => line.length > 0);
  const length = usable.reduce((sum, line) => sum + lineLength(line), 0);
  const spacing = traceSpacing(length);
  const dots: TraceDot[] = [];
  let s = 0;
  usable.forEach((line, index) => {
    let points = resample(line, spacing);
    if (smooth) points = smoothed(points);
    let tx = 1;
    let ty = 0;
    for (let i = 0; i < points.length; i += 1) {
      const p = points[i]!;
      if (i > 0) s += Math.hypot(p.x - points[i - 1]!.x, p.y - points[i - 1]!.y);
      const a = points[Math.max(0, i - 2)]!;
      const b = points[Math.min(points.length - 1, i + 2)]!;
      const d = Math.hypot(b.x - a.x, b.y - a.y);
      if (d > 1e-9) {
        tx = (b.x - a.x) / d;
        ty = (b.y - a.y) / d;
      }
      dots.push({ x: p.x, y: p.y, tx, ty, nx: -ty, ny: tx, s, at: p.at, pressure: p.pressure, ...(i === 0 && index > 0 ? { lift: true } : {}) });
    }
  });
  return { dots, length };
}

/** The trace of a drawn stroke: its points on the stroke clock (`startedAt` + point time), smoothed once. */
export function handTrace(points: readonly StrokePoint[], startedAt: number): Trace {
  return traceOf([points.map((p) => ({ x: p.x, y: p.y, at: startedAt + p.time, pressure: p.pressure }))], true);
}

/** The trace of a glyph's polylines in world px; each dot drawn at `timeAt` its share of the length, pressure 0.5. */
export function glyphTrace(lines: readonly (readonly { x: number; y: number }[])[], timeAt: (fraction: number) => number): Trace {
  const trace = traceOf(
    lines.map((line) => line.map((p) => ({ x: p.x, y: p.y, at: 0, pressure: 0.5 }))),
    false,
  );
  const total = trace.length || 1;
  return { length: trace.length, dots: trace.dots.map((d) => ({ ...d, at: timeAt(d.s / total) })) };
}

/** The bounds of a set of points: centre, width, height and half the diagonal. */
export function boundsOf(points: readonly { x: number; y: number }[]): LetterBounds {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const p of points) {
    left = Math.min(left, p.x);
    right = Math.max(right, p.x);
    top = Math.min(top, p.y);
    bottom = Math.max(bottom, p.y);
  }
  if (left > right) return { cx: 0, cy: 0, w: 0, h: 0, r: 0 };
  const w = right - left;
  const h = bottom - top;
  return { cx: left + w / 2, cy: top + h / 2, w, h, r: Math.hypot(w, h) / 2 };
}

/** The trace cut at distance `s`: the dots up to it. */
export function cutTrace(trace: Trace, s: number): Trace {
  if (s >= trace.length) return trace;
  let n = 0;
  while (n < trace.dots.length && trace.dots[n]!.s <= s) n += 1;
  return { dots: trace.dots.slice(0, n), length: Math.max(0, s) };
}

/** The point at distance `s` along the trace, between its two nearest dots of one polyline. */
export function traceAt(trace: Trace, s: number): TraceDot {
  const dots = trace.dots;
  if (dots.length === 0) return { x: 0, y: 0, tx: 1, ty: 0, nx: 0, ny: 1, s: 0, at: 0, pressure: 0.5 };
  let lo = 0;
  let hi = dots.length - 1;
  if (s <= dots[0]!.s) return dots[0]!;
  if (s >= dots[hi]!.s) return dots[hi]!;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (dots[mid]!.s <= s) lo = mid;
    else hi = mid;
  }
  const a = dots[lo]!;
  const b = dots[hi]!;
  if (b.lift || b.s <= a.s) return a;
  const f = (s - a.s) / (b.s - a.s);
  return { ...a, x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f, s, at: a.at + (b.at - a.at) * f, pressure: a.pressure + (b.pressure - a.pressure) * f };
}

/** fn(dot, index) for the first dot in every `spacing` px of the trace. */
export function traceEach(trace: Trace, spacing: number, fn: (dot: TraceDot, index: number) => void): void {
  if (!(spacing > 0)) return;
  let next = 0;
  let index = 0;
  for (const dot of trace.dots) {
    if (dot.s >= next) {
      fn(dot, index);
      index += 1;
      next = (Math.floor(dot.s / spacing) + 1) * spacing;
    }
  }
}

/** The shaping steps that turn a letter skeleton into a style's clean shape; all in the skeleton's unit box. */

export interface Pt {
  readonly x: number;
  readonly y: number;
}

export type Line = readonly Pt[];

const same = (a: Pt, b: Pt): boolean => Math.abs(a.x - b.x) < 1e-9 && Math.abs(a.y - b.y) < 1e-9;
const lerp = (a: Pt, b: Pt, t: number): Pt => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });

/** A polyline whose last point equals its first, with more than three points. */
export function isClosed(line: Line): boolean {
  return line.length > 3 && same(line[0]!, line[line.length - 1]!);
}

/** How far the direction turns at b, going a to b to c, rad (0 to π). */
function turn(a: Pt, b: Pt, c: Pt): number {
  const ux = b.x - a.x;
  const uy = b.y - a.y;
  const vx = c.x - b.x;
  const vy = c.y - b.y;
  if ((ux === 0 && uy === 0) || (vx === 0 && vy === 0)) return 0;
  return Math.abs(Math.atan2(ux * vy - uy * vx, ux * vx + uy * vy));
}

/**
 * Corner cutting: each segment becomes its points at 25% and 75%; open ends
 * and corners (a turn over 1 rad, 3.5 rad when `soft`) are kept as they are.
 */
export function smoothLine(line: Line, rounds: number, soft = false): Pt[] {
  const limit = soft ? 3.5 : 1;
  let points = [...line];
  for (let r = 0; r < rounds; r += 1) {
    if (points.length < 2) break;
    const out: Pt[] = [];
    if (isClosed(points)) {
      const ring = points.slice(0, -1);
      const m = ring.length;
      for (let i = 0; i < m; i += 1) {
        const a = ring[i]!;
        const b = ring[(i + 1) % m]!;
        if (turn(ring[(i - 1 + m) % m]!, a, b) > limit) out.push(a);
        out.push(lerp(a, b, 0.25), lerp(a, b, 0.75));
      }
      out.push(out[0]!);
    } else {
      out.push(points[0]!);
      for (let i = 0; i < points.length - 1; i += 1) {
        const a = points[i]!;
        const b = points[i + 1]!;
        out.push(lerp(a, b, 0.25), lerp(a, b, 0.75));
        if (i + 2 < points.length && turn(a, b, points[i + 2]!) > limit) out.push(b);
      }
      out.push(points[points.length - 1]!);
    }
    points = out;
  }
  return points;
}

/** Extra points on every segment so that none is longer than `step`; the original points are kept. */
export function densify(line: Line, step: number): Pt[] {
  if (line.length < 2) return [...line];
  const out: Pt[] = [line[0]!];
  for (let i = 1; i < line.length; i += 1) {
    const a = line[i - 1]!;
    const b = line[i]!;
    const pieces = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / step - 1e-9));
    for (let k = 1; k <= pieces; k += 1) out.push(lerp(a, b, k / pieces));
  }
  return out;
}

function distanceToSegment(p: Pt, a: Pt, b: Pt): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

/** Ramer-Douglas-Peucker simplification with the given tolerance. */
export function simplify(line: Line, tolerance: number): Pt[] {
  if (line.length < 3) return [...line];
  const keep = new Array<boolean>(line.length).fill(false);
  keep[0] = true;
  keep[line.length - 1] = true;
  const stack: [number, number][] = [[0, line.length - 1]];
  while (stack.length > 0) {
    const [first, last] = stack.pop()!;
    let worst = -1;
    let far = 0;
    for (let i = first + 1; i < last; i += 1) {
      const d = distanceToSegment(line[i]!, line[first]!, line[last]!);
      if (d > far) {
        far = d;
        worst = i;
      }
    }
    if (worst >= 0 && far > tolerance) {
      keep[worst] = true;
      stack.push([first, worst], [worst, last]);
    }
  }
  return line.filter((_, i) => keep[i]);
}

/** Simplified with the tolerance; a closed polyline as two halves, so that it stays closed and round. */
export function flatten(line: Line, tolerance: number): Pt[] {
  if (!isClosed(line)) return simplify(line, tolerance);
  const middle = Math.floor(line.length / 2);
  const first = simplify(line.slice(0, middle + 1), tolerance);
  const second = simplify(line.slice(middle), tolerance);
  return [...first, ...second.slice(1)];
}

/** The straight line through `flat`: densified and smoothed first when the style does not smooth. */
export function flatLine(line: Line, tolerance: number, smoothed: boolean): Pt[] {
  const ready = smoothed ? line : smoothLine(densify(line, 0.05), 3);
  return flatten(ready, tolerance);
}

/**
 * Snapped to a grid of `columns` by `rows` with only horizontal, vertical and
 * 45-degree runs: an oblique move becomes a diagonal over its shorter extent
 * and a straight run over the rest.
 */
export function squareLine(line: Line, columns: number, rows: number): Pt[] {
  const simple = flatten(smoothLine(densify(line, 0.05), 2), 0.09);
  const snapped: Pt[] = [];
  for (const p of simple) {
    const q = { x: Math.round(p.x * columns) / columns, y: Math.round(p.y * rows) / rows };
    if (snapped.length === 0 || !same(snapped[snapped.length - 1]!, q)) snapped.push(q);
  }
  if (snapped.length < 2) return snapped;
  const out: Pt[] = [snapped[0]!];
  for (let i = 1; i < snapped.length; i += 1) {
    const a = snapped[i - 1]!;
    const b = snapped[i]!;
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    if (Math.abs(dx) > 1e-9 && Math.abs(dy) > 1e-9) {
      const d = Math.min(Math.abs(dx), Math.abs(dy));
      const diagonal = { x: Math.sign(dx) * d, y: Math.sign(dy) * d };
      const straight = { x: dx - diagonal.x, y: dy - diagonal.y };
      const horizontal = Math.abs(dx) >= Math.abs(dy);
      const straightFirst = horizontal ? dx > 0 : dy < 0;
      const first = straightFirst ? straight : diagonal;
      const mid = { x: a.x + first.x, y: a.y + first.y };
      if (!same(mid, a) && !same(mid, b)) out.push(mid);
    }
    out.push(b);
  }
  return out;
}

/** Every inner point replaced by two points on its segments, min(bevel, 45% of the segment) from it. */
export function bevelLine(line: Line, bevel: number): Pt[] {
  if (line.length < 3) return [...line];
  const closed = isClosed(line);
  const out: Pt[] = [];
  const cut = (p: Pt, q: Pt): Pt => {
    const length = Math.hypot(q.x - p.x, q.y - p.y);
    return length === 0 ? p : lerp(p, q, Math.min(bevel, 0.45 * length) / length);
  };
  if (closed) {
    const ring = line.slice(0, -1);
    const m = ring.length;
    for (let i = 0; i < m; i += 1) out.push(cut(ring[i]!, ring[(i - 1 + m) % m]!), cut(ring[i]!, ring[(i + 1) % m]!));
    out.push(out[0]!);
    return out;
  }
  out.push(line[0]!);
  for (let i = 1; i < line.length - 1; i += 1) out.push(cut(line[i]!, line[i - 1]!), cut(line[i]!, line[i + 1]!));
  out.push(line[line.length - 1]!);
  return out;
}

/** The unit normal at point i, from its neighbours. */
function normalAt(line: Line, i: number): Pt {
  const a = line[Math.max(0, i - 1)]!;
  const b = line[Math.min(line.length - 1, i + 1)]!;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length = Math.hypot(dx, dy);
  return length === 0 ? { x: 0, y: 0 } : { x: -dy / length, y: dx / length };
}

/** A zigzag: points `step` apart, every inner one moved `amount` along the normal, alternately to either side. */
export function jagLine(line: Line, amount: number, step: number): Pt[] {
  const dense = densify(line, step);
  return dense.map((p, i) => {
    if (i === 0 || i === dense.length - 1) return p;
    const n = normalAt(dense, i);
    const k = i % 2 === 0 ? amount : -amount;
    return { x: p.x + n.x * k, y: p.y + n.y * k };
  });
}

/** A sideways wave of `amount` and wavelength `every`, its phase n. */
export function waveLine(line: Line, amount: number, every: number, n: number): Pt[] {
  const dense = densify(line, 0.02);
  let distance = 0;
  return dense.map((p, i) => {
    if (i > 0) distance += Math.hypot(p.x - dense[i - 1]!.x, p.y - dense[i - 1]!.y);
    const nrm = normalAt(dense, i);
    const k = amount * Math.sin((distance / every) * 2 * Math.PI + n);
    return { x: p.x + nrm.x * k, y: p.y + nrm.y * k };
  });
}

/** A hand tremor of `wobble`, its phase n. */
export function wobbleLine(line: Line, wobble: number, n: number): Pt[] {
  return densify(line, 0.04).map((p) => ({ x: p.x + wobble * Math.sin(9 * p.y + n), y: p.y + wobble * Math.sin(8 * p.x + 2 * n) }));
}

/** 14 points curling on from the end at `from`, continuing the direction from `before`. */
function curl(from: Pt, before: Pt, size: number): Pt[] {
  const dx = from.x - before.x;
  const dy = from.y - before.y;
  const length = Math.hypot(dx, dy);
  if (length === 0) return [];
  const d = { x: dx / length, y: dy / length };
  const nrm = { x: -d.y, y: d.x };
  const centre = { x: from.x + nrm.x * size, y: from.y + nrm.y * size };
  const out: Pt[] = [];
  for (let k = 1; k <= 14; k += 1) {
    const angle = 0.5 * k;
    const radius = size * (1 - k / 16);
    // From the centre back to the end, turned by the angle, so the curl leaves along d.
    const vx = -nrm.x * radius;
    const vy = -nrm.y * radius;
    out.push({ x: centre.x + vx * Math.cos(angle) - vy * Math.sin(angle), y: centre.y + vx * Math.sin(angle) + vy * Math.cos(angle) });
  }
  return out;
}

/** Curled ends of `size`: 14 points before the start and after the end, curling away to opposite sides. */
export function curlLine(line: Line, size: number): Pt[] {
  if (line.length < 2) return [...line];
  const start = curl(line[0]!, line[1]!, size).reverse();
  const end = curl(line[line.length - 1]!, line[line.length - 2]!, size);
  return [...start, ...line, ...end];
}

const fraction = (v: number): number => v - Math.floor(v);

/** Cut into dashes: dash j of polyline i is `length` x (0.75 + 0.5 h) long, the next `gap` after. */
export function cutPieces(line: Line, i: number, length: number, gap: number, n: number): Pt[][] {
  const dense = densify(line, 0.02);
  if (dense.length < 2) return [];
  const along = [0];
  for (let k = 1; k < dense.length; k += 1) along.push(along[k - 1]! + Math.hypot(dense[k]!.x - dense[k - 1]!.x, dense[k]!.y - dense[k - 1]!.y));
  const total = along[along.length - 1]!;
  const pointAt = (s: number): Pt => {
    let k = 1;
    while (k < dense.length - 1 && along[k]! < s) k += 1;
    const span = along[k]! - along[k - 1]!;
    return lerp(dense[k - 1]!, dense[k]!, span === 0 ? 0 : (s - along[k - 1]!) / span);
  };
  const dashes: Pt[][] = [];
  let start = 0;
  for (let j = 0; start < total; j += 1) {
    const h = fraction(Math.abs(Math.sin((n + i + j) * 12.9898) * 43758.5453));
    const end = Math.min(total, start + length * (0.75 + 0.5 * h));
    const dash: Pt[] = [pointAt(start)];
    for (let k = 0; k < dense.length; k += 1) if (along[k]! > start && along[k]! < end) dash.push(dense[k]!);
    dash.push(pointAt(end));
    if (dash.length >= 2 && end - start >= 0.05) dashes.push(dash);
    start = end + gap;
  }
  return dashes;
}

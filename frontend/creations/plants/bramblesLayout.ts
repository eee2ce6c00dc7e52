import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

export interface CanePoint {
  readonly x: number;
  readonly y: number;
  /** half-width, px */
  readonly w: number;
  /** position along the cane, 0 at the base */
  readonly s: number;
  /** stroke ms at which it is reached */
  readonly at: number;
}

export interface BrambleCane {
  readonly points: readonly CanePoint[];
  readonly tone: number;
  readonly phase: number;
  readonly sway: number;
}

interface Item {
  /** stable across layout rebuilds */
  readonly id: number;
  readonly cane: number;
  readonly x: number;
  readonly y: number;
  readonly s: number;
  readonly at: number;
}

export interface Thorn extends Item {
  readonly angle: number;
  readonly size: number;
}

export interface BrambleLeaf extends Item {
  readonly angle: number;
  readonly size: number;
  /** 0 to 4; 4 is a yellowed leaf */
  readonly shade: number;
  readonly phase: number;
}

export interface Blossom extends Item {
  /** stalk, px */
  readonly dx: number;
  readonly dy: number;
  readonly size: number;
  readonly phase: number;
}

export interface Berry extends Blossom {
  readonly tone: number;
}

export interface BramblesLayout {
  readonly canes: readonly BrambleCane[];
  readonly thorns: readonly Thorn[];
  readonly leaves: readonly BrambleLeaf[];
  readonly blossoms: readonly Blossom[];
  readonly berries: readonly Berry[];
  readonly phase: number;
}

interface Budget {
  thorns: number;
  leaves: number;
  blossoms: number;
  berries: number;
}

export const brambleCaneCap = 40;
export const sideBudget: Readonly<Budget> = { thorns: 190, leaves: 120, blossoms: 18, berries: 36 };
export const mainBudget: Readonly<Budget> = { thorns: 130, leaves: 70, blossoms: 8, berries: 14 };

const vigourOf = (p: number, v: number) => 0.55 * p + 0.65 * (1 - v);

/** The generator of cane k's items of one kind (0 thorns, 1 leaves, 2 blossoms, 3 berries). */
function itemRandom(seed: number, k: number, j: number): () => number {
  return seededRandom((seed + Math.imul(2654435761, k + 1) + Math.imul(2246822507, j + 1)) >>> 0);
}

interface Place {
  x: number;
  y: number;
  w: number;
  s: number;
  at: number;
  angle: number;
}

/** The cane's point at arc length z. */
function placeAt(points: readonly CanePoint[], lengths: readonly number[], z: number): Place {
  let j = 1;
  while (j < points.length - 1 && lengths[j]! < z) j += 1;
  const a = points[j - 1]!;
  const b = points[j] ?? a;
  const span = lengths[j]! - lengths[j - 1]! || 1;
  const u = clamp((z - lengths[j - 1]!) / span);
  const mix = (m: number, n: number) => m + (n - m) * u;
  return { x: mix(a.x, b.x), y: mix(a.y, b.y), w: mix(a.w, b.w), s: mix(a.s, b.s), at: mix(a.at, b.at), angle: Math.atan2(b.y - a.y, b.x - a.x) };
}

function lengthsOf(points: readonly { x: number; y: number }[]): number[] {
  const out = [0];
  for (let i = 1; i < points.length; i += 1) out.push(out[i - 1]! + Math.hypot(points[i]!.x - points[i - 1]!.x, points[i]!.y - points[i - 1]!.y));
  return out;
}

/** Arching thorny canes with leaves, blossoms and berries; a main cane along the stroke that droops at its end. */
export function bramblesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BramblesLayout {
  const next = seededRandom(stroke.seed);
  const out = { canes: [] as BrambleCane[], thorns: [] as Thorn[], leaves: [] as BrambleLeaf[], blossoms: [] as Blossom[], berries: [] as Berry[], phase: 0 };
  const pts = stroke.points;
  const first = pts[0];
  if (!first) return out;
  const seed = stroke.seed;

  const makeCane = (x: number, y: number, phi: number, l: number, o: number, B: number, hook: boolean, c: number): BrambleCane => {
    const f = (Math.cos(phi) < 0 ? -1 : 1) * Math.max(Math.abs(Math.cos(phi)), 0.8);
    const m = l * (0.3 + 0.3 * next());
    const ex = x + f * l;
    const ey = y + 0.5 * l * Math.sin(phi) + 0.2 * l * next();
    const c1x = x + 0.16 * f * l;
    const c1y = y - 1.3 * m;
    const c2x = ex - 0.2 * f * l;
    const c2y = ey - 0.9 * m;
    const n = Math.round(clamp(l / 6.5 + 2, 9, 22));
    const raw: { x: number; y: number }[] = [];
    for (let i = 0; i < n; i += 1) {
      const t = i / (n - 1);
      const s = 1 - t;
      raw.push({ x: s * s * s * x + 3 * s * s * t * c1x + 3 * s * t * t * c2x + t * t * t * ex, y: s * s * s * y + 3 * s * s * t * c1y + 3 * s * t * t * c2y + t * t * t * ey });
    }
    if (hook) {
      let heading = Math.atan2(ey - c2y, ex - c2x);
      let { x: hx, y: hy } = raw[n - 1]!;
      for (let i = 0; i < 7; i += 1) {
        heading += Math.sign(f) * (0.38 + 0.08 * i);
        hx += 3.2 * Math.cos(heading);
        hy += 3.2 * Math.sin(heading);
        raw.push({ x: hx, y: hy });
      }
    }
    const lengths = lengthsOf(raw);
    const C = Math.max(1, lengths.at(-1)!);
    const G = 380 + 5 * l;
    const W = (1.25 + 1.3 * o) * c;
    const points = raw.map((p, i) => {
      const s = lengths[i]! / C;
      return { x: p.x, y: p.y, w: Math.max(0.45, W * (1 - 0.62 * s)), s, at: B + G * s ** 0.9 };
    });
    return { points, tone: next(), phase: 2 * Math.PI * next(), sway: (1.2 + l / 70) * (0.7 + 0.6 * next()) };
  };

  const dress = (k: number, heft: (z: number) => number, budget: Budget, tap: boolean) => {
    const cane = out.canes[k]!;
    const lengths = lengthsOf(cane.points);
    const l = lengths.at(-1)!;
    const at = (z: number) => placeAt(cane.points, lengths, z);
    let r = itemRandom(seed, k, 0);
    let e = r() < 0.5 ? 1 : -1;
    let i = 0;
    for (let z = 5 + 5 * r(); z < l - 3 && budget.thorns > 0; z += 9 + 5 * r()) {
      const p = at(z);
      const nx = -Math.sin(p.angle) * e;
      const ny = Math.cos(p.angle) * e;
      out.thorns.push({
        id: 512 * k + i,
        cane: k,
        x: p.x + 0.8 * p.w * nx,
        y: p.y + 0.8 * p.w * ny,
        angle: p.angle + e * (Math.PI / 2 + 0.75),
        size: 3 + 1.4 * r(),
        s: p.s,
        at: p.at + 80,
      });
      budget.thorns -= 1;
      i += 1;
      e = -e;
    }
    r = itemRandom(seed, k, 1);
    e = r() < 0.5 ? 1 : -1;
    i = 0;
    for (let z = 7 + 7 * r(); z < l - 2 && budget.leaves > 0;) {
      const p = at(z);
      const hf = clamp(heft(z));
      const angle = p.angle + e * (0.8 + 0.45 * r());
      const size = (7.2 + 3.2 * r()) * (0.85 + 0.4 * hf);
      const shade = r() < 0.1 ? 4 : Math.floor(4 * r());
      out.leaves.push({ id: 512 * k + i, cane: k, x: p.x, y: p.y, angle, size, shade, s: p.s, at: p.at + 110 + 140 * r(), phase: 2 * Math.PI * r() });
      budget.leaves -= 1;
      i += 1;
      e = -e;
      z += 13 + 11 * (1 - hf) + 6 * r();
    }
    r = itemRandom(seed, k, 2);
    const m = clamp(heft(0.6 * l));
    const blossoms = tap ? (r() < 0.45 ? 1 : 0) : Math.floor(r() * (0.5 + 1.1 * m) + (m > 0.55 ? 0.35 : 0));
    for (let b = 0; b < blossoms && budget.blossoms > 0; b += 1) {
      const p = at(l * (0.4 + 0.5 * r()));
      let dir = p.angle - Math.PI / 2;
      if (Math.sin(dir) > 0) dir += Math.PI;
      dir += 0.8 * (r() - 0.5);
      const stalk = 6 + 4 * r();
      out.blossoms.push({
        id: 8 * k + b,
        cane: k,
        x: p.x,
        y: p.y,
        dx: stalk * Math.cos(dir),
        dy: stalk * Math.sin(dir),
        size: (5.6 + 2 * r()) * (0.85 + 0.3 * m),
        s: p.s,
        at: p.at + 150 + 120 * r(),
        phase: 2 * Math.PI * r(),
      });
      budget.blossoms -= 1;
    }
    r = itemRandom(seed, k, 3);
    const clusters = tap ? 1 : Math.floor(r() * (0.6 + 1.7 * m) + (m > 0.45 ? 0.25 : 0));
    for (let c = 0; c < clusters; c += 1) {
      const p = at(l * (0.4 + 0.55 * r()));
      const count = tap ? 1 + Math.floor(2 * r()) : 1 + Math.floor(r() * (1.4 + 1.8 * m));
      const z = (3.5 + 1.3 * r()) * (0.85 + 0.3 * m);
      const u = Math.floor(4 * r());
      for (let j = 0; j < count && budget.berries > 0; j += 1) {
        const dx = (j - (count - 1) / 2) * 1.7 * z + 3 * (r() - 0.5);
        const dy = 6 + z + (j % 2 === 1 ? 0.9 * z : 0) + 3 * r();
        const size = z * (0.9 + 0.2 * r());
        const tone = r() < 0.25 ? (u + 1) % 4 : u;
        out.berries.push({ id: 64 * k + 4 * c + j, cane: k, x: p.x, y: p.y, dx, dy, size, tone, s: p.s, at: p.at + 320 + 80 * c + 110 * j, phase: 2 * Math.PI * r() });
        budget.berries -= 1;
      }
    }
  };

  const shared = { ...sideBudget };
  if (strokeLength(stroke) < 14) {
    const e = clamp(vigourOf(first.pressure, first.speed));
    const phi = next() < 0.5 ? 0 : Math.PI;
    const l = 34 + 16 * first.pressure + 10 * next();
    const hook = next() < 0.5;
    out.canes.push(makeCane(first.x, first.y, phi, l, e, first.time + 40, hook, 1.1));
    dress(0, () => e, shared, true);
    return out;
  }

  // The main cane: smoothed samples with a wiggle, then a droop toward the ground.
  out.phase = 2 * Math.PI * next();
  const raw = resampleStroke(stroke, () => 7);
  const smooth = raw.map((s, i) => {
    let x = 0;
    let y = 0;
    let h = 0;
    let n = 0;
    for (let j = Math.max(0, i - 2); j <= Math.min(raw.length - 1, i + 2); j += 1) {
      x += raw[j]!.x;
      y += raw[j]!.y;
      h += vigourOf(raw[j]!.pressure, raw[j]!.speed);
      n += 1;
    }
    const wiggle = 1.6 * Math.sin(s.distance / 26 + out.phase) * Math.min(1, s.distance / 40);
    return { x: x / n - Math.sin(s.angle) * wiggle, y: y / n + Math.cos(s.angle) * wiggle, h: h / n, at: s.time + 25 };
  });
  const along = lengthsOf(smooth);
  const Z = along.at(-1)!;
  const last = smooth.at(-1)!;
  const back = smooth[Math.max(0, smooth.length - 4)]!;
  let heading = Math.atan2(last.y - back.y, last.x - back.x);
  const turn = Math.cos(heading) < 0 ? -1 : 1;
  const droop: { x: number; y: number; z: number; at: number }[] = [];
  let { x: dx, y: dy } = last;
  for (let i = 0; i < 6; i += 1) {
    const toDown = Math.atan2(Math.sin(Math.PI / 2 - heading), Math.cos(Math.PI / 2 - heading));
    heading += 0.2 * toDown + 0.1 * turn;
    const step = 3.4 + 2 * last.h;
    dx += step * Math.cos(heading);
    dy += step * Math.sin(heading);
    droop.push({ x: dx, y: dy, z: Z + 4 * (i + 1), at: last.at + 55 * (i + 1) });
  }
  const mainPoints: CanePoint[] = [...smooth.map((p, i) => ({ x: p.x, y: p.y, z: along[i]!, at: p.at, h: p.h })), ...droop.map((p) => ({ ...p, h: last.h }))].map((p) => ({
    x: p.x,
    y: p.y,
    s: clamp(p.z / (Z + 24)) * 0.5,
    w: Math.max(0.6, (1.2 + 1.8 * clamp(p.h)) * (1 - (0.35 * p.z) / (Z + 24))),
    at: p.at,
  }));
  out.canes.push({ points: mainPoints, tone: 0.3 + 0.3 * next(), phase: 2 * Math.PI * next(), sway: 1.2 });

  // Side canes, each dressed as it is made.
  const sites = resampleStroke(stroke, (s) => 34 + 58 * s.speed - 12 * s.pressure);
  for (const site of sites) {
    if (out.canes.length >= brambleCaneCap) break;
    const n = vigourOf(site.pressure, site.speed);
    const i = next();
    const s = next();
    const u = next();
    const d = next();
    let direction = site.angle + (u < 0.5 ? 1 : -1) * (0.35 + 1.1 * s);
    if (next() < 0.22) direction += Math.PI;
    const hook = next() < 0.22 + 0.3 * clamp(n);
    const m = next();
    const b = next();
    if (i > clamp(2.2 * (n - 0.22))) continue;
    const g = (42 + 46 * d) * (0.65 + 0.7 * clamp(n));
    const k = out.canes.length;
    out.canes.push(makeCane(site.x, site.y, direction, g, n, site.time + 60, hook, 1));
    dress(k, () => n, shared, false);
    if (m < clamp(1.2 * (n - 0.3), 0, 0.75) && out.canes.length < brambleCaneCap) {
      const parent = out.canes[k]!.points;
      const j = Math.floor((parent.length - 1) * (0.4 + 0.25 * b));
      const from = parent[j]!;
      const to = parent[Math.min(parent.length - 1, j + 1)]!;
      const local = Math.atan2(to.y - from.y, to.x - from.x);
      out.canes.push(makeCane(from.x, from.y, local + (u < 0.5 ? -1.1 : 1.1), g * (0.42 + 0.2 * b), n, from.at + 40, hook, 0.72));
      dress(k + 1, () => n, shared, false);
    }
  }

  // Last the main cane, its heft read from the smoothed point reached.
  dress(0, (z) => smooth[Math.min(smooth.length - 1, along.findIndex((a) => a >= z) === -1 ? smooth.length - 1 : along.findIndex((a) => a >= z))]!.h, { ...mainBudget }, false);
  return out;
}

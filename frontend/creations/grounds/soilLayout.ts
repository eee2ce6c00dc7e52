import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, doublingSpacing, latest, meanOf, pointRandom, soilWeight, tau, type GroundStroke } from './groundScheme';

export const soilCaps = { clods: 200, crumbs: 240, grit: 40, threads: 8, tumblers: 16, trickles: 6 } as const;
const soilTapPx = 6;

/** A point of the heaped bank: place px, unit normal, half-width and heap height px, weight 0..1, distance px, time ms. */
export interface BankPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly half: number;
  readonly rise: number;
  readonly weight: number;
  readonly distance: number;
  readonly time: number;
}

/** A clod (an ellipse of radii rx, ry px) or a crumb (radius rx = ry); tone 0..1 picks its tint. */
export interface SoilBit {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
  readonly tone: number;
  readonly born: number;
}

export interface Grit {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly phase: number;
  readonly born: number;
}

/** A root thread: `points` flat x, y pairs, unrolled from the first. */
export interface RootThread {
  readonly points: readonly number[];
  readonly phase: number;
  readonly born: number;
}

/** A crumb that rolls off the bank: from (x, y) it falls by (dx, dy) px over `fall` ms. */
export interface Tumbler extends SoilBit {
  readonly dx: number;
  readonly dy: number;
  readonly fall: number;
}

/** A trickle drops a crumb of `radius` px every `period` s, shifted by `phase` s. */
export interface Trickle {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly period: number;
  readonly phase: number;
}

export interface SoilLayout {
  readonly bank: readonly BankPoint[];
  readonly spacing: number;
  readonly clods: readonly SoilBit[];
  readonly crumbs: readonly SoilBit[];
  readonly grit: readonly Grit[];
  readonly threads: readonly RootThread[];
  readonly tumblers: readonly Tumbler[];
  readonly trickles: readonly Trickle[];
  readonly settlesAt: number;
}

interface BankSample {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly weight: number;
  readonly distance: number;
  readonly time: number;
}

function bankSamples(stroke: GroundStroke, spacing: number): { samples: BankSample[]; span: number } {
  const length = strokeLength(stroke);
  const first = stroke.points[0]!;
  if (length < soilTapPx) {
    const w =
      0.65 *
      soilWeight(
        meanOf(stroke.points, (p) => p.speed),
        meanOf(stroke.points, (p) => p.pressure),
      );
    const s = 1.3 * (2.6 + 11.5 * w);
    const samples = [0, 1, 2, 3, 4].map((k) => ({ x: first.x - s / 2 + (s * k) / 4, y: first.y, angle: 0, weight: w, distance: (s * k) / 4, time: first.time }));
    return { samples, span: s };
  }
  const raw = resampleStroke(stroke, () => spacing);
  const own = raw.map((p) => soilWeight(p.speed, p.pressure));
  const samples = raw.map((p, i) => {
    let sum = 0;
    let n = 0;
    for (let j = Math.max(0, i - 3); j <= Math.min(raw.length - 1, i + 3); j += 1) {
      sum += own[j]!;
      n += 1;
    }
    return { x: p.x, y: p.y, angle: p.angle, weight: sum / n, distance: p.distance, time: p.time };
  });
  return { samples, span: length };
}

export function soilLayout(stroke: GroundStroke): SoilLayout {
  const seed = stroke.seed;
  const phase = tau * seededRandom(seed)();
  const spacing = doublingSpacing(stroke, 4, 720);
  const { samples, span } = bankSamples(stroke, spacing);
  const c = Math.max(1, Math.min(14, span / 2));
  const bank: BankPoint[] = samples.map((p) => {
    const taper = 0.3 + 0.7 * clamp(Math.min(p.distance, span - p.distance) / c) ** 0.7;
    const r = 0.5 * Math.sin(0.045 * p.distance + phase) + 0.5 * Math.sin(0.113 * p.distance + 2.3 * phase);
    return {
      x: p.x,
      y: p.y,
      nx: -Math.sin(p.angle),
      ny: Math.cos(p.angle),
      half: (2.6 + 11.5 * p.weight) * taper * (1 + 0.14 * r),
      rise: (1.2 + 11 * p.weight) * taper * (1 + 0.3 * r),
      weight: p.weight,
      distance: p.distance,
      time: p.time,
    };
  });
  const clods: SoilBit[] = [];
  const crumbs: SoilBit[] = [];
  const grit: Grit[] = [];
  const threads: RootThread[] = [];
  const tumblers: Tumbler[] = [];
  const trickles: Trickle[] = [];
  bank.forEach((b, i) => {
    const dx = b.ny;
    const dy = -b.nx;
    const at = (a: number, along: number) => {
      const lift = Math.abs(a) <= 1 ? b.rise * (0.12 + 0.7 * (1 - a * a)) : 0;
      return { x: b.x + b.nx * a * b.half + dx * along, y: b.y + b.ny * a * b.half + dy * along - lift };
    };
    const g = pointRandom(seed, i, 1);
    const n = Array.from({ length: 32 }, () => g());
    const w = b.weight;
    if (clods.length < soilCaps.clods && n[0]! < 0.3 + 0.6 * w) {
      const rx = Math.max(1, Math.min(1.1 + 2.8 * n[4]! ** 1.5 + 1.8 * w, 0.65 * b.half + 0.8));
      clods.push({ ...at((2 * n[2]! - 1) * 0.92, (n[3]! - 0.5) * spacing), rx, ry: rx * (0.55 + 0.4 * n[5]!), tone: n[7]!, born: b.time + 40 + 140 * n[8]! });
    }
    if (clods.length < soilCaps.clods && n[22]! < 0.3 + 0.3 * w) {
      const side = n[23]! < 0.5 ? -1 : 1;
      const rx = Math.max(0.9, 1 + 1.4 * n[26]! + 1.4 * w);
      clods.push({ ...at(side * (0.88 + 0.3 * n[24]!), (n[25]! - 0.5) * spacing), rx, ry: rx * (0.6 + 0.3 * n[27]!), tone: n[28]!, born: b.time + 60 + 160 * n[29]! });
    }
    for (const j of [0, 1]) {
      const m = 9 + 4 * j;
      if (crumbs.length < soilCaps.crumbs && n[m]! < 0.45 + 0.4 * (1 - w)) {
        const r = 0.6 + 0.9 * n[m + 2]! + 0.3 * w;
        crumbs.push({
          ...at((2 * n[m + 1]! - 1) * (1.15 + 3 / Math.max(2, b.half)), (n[m + 3]! - 0.5) * spacing),
          rx: r,
          ry: r,
          tone: n[m + 3]!,
          born: b.time + 60 + 200 * n[m + 2]!,
        });
      }
    }
    if (grit.length < soilCaps.grit && n[17]! < 0.1) {
      grit.push({ ...at((2 * n[18]! - 1) * 0.85, (n[19]! - 0.5) * spacing), radius: 0.5 + 0.5 * n[20]!, phase: tau * n[21]!, born: b.time + 120 });
    }
    const h = seededRandom((seed ^ (Math.imul(i + 1, 2246822507) >>> 0)) >>> 0);
    if (threads.length < soilCaps.threads && w > 0.12 && h() < 0.045) {
      let heading = Math.atan2(dy, dx) + (h() < 0.5 ? 0 : Math.PI) + (h() - 0.5) * 1.2;
      const start = at((2 * h() - 1) * 0.6, 0);
      const steps = 3 + Math.floor(3 * h());
      const points = [start.x, start.y];
      let x = start.x;
      let y = start.y;
      for (let k = 0; k < steps; k += 1) {
        heading += (h() - 0.5) * 1.1;
        const len = 2.5 + 2 * h();
        x += Math.cos(heading) * len;
        y += Math.sin(heading) * len;
        points.push(x, y);
      }
      threads.push({ points, phase: tau * h(), born: b.time + 300 + 400 * h() });
    }
    if (tumblers.length < soilCaps.tumblers && w > 0.2 && h() < 0.07) {
      const from = at((2 * h() - 1) * 0.4, 0);
      const drop = 5 + 8 * h() + 4 * w;
      const tdx = (h() - 0.5) * 5;
      const r = 0.8 + 0.8 * h() + 0.5 * w;
      const tone = h();
      const born = b.time + 300 + 600 * h();
      tumblers.push({ ...from, dx: tdx, dy: drop, rx: r, ry: r, tone, born, fall: 450 + 350 * h() });
    }
    if (trickles.length < soilCaps.trickles && w > 0.35 && h() < 0.02) {
      const from = at((2 * h() - 1) * 0.3, 0);
      trickles.push({ ...from, radius: 0.6 + 0.3 * h(), period: 7 + 7 * h(), phase: 14 * h() });
    }
  });
  const settlesAt = Math.max(
    latest(bank.map((b) => b.time + 800)),
    latest(clods.map((b) => b.born + 400)),
    latest(crumbs.map((b) => b.born + 400)),
    latest(tumblers.map((b) => b.born + b.fall + 100)),
    latest(grit.map((b) => b.born + 400)),
    latest(threads.map((b) => b.born + 500)),
  );
  return { bank, spacing, clods: byY(clods), crumbs, grit, threads, tumblers, trickles, settlesAt };
}

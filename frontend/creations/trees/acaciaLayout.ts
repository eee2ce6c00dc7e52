import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface AcaciaLobe {
  /** -1 to 1 along the pad's top */
  readonly u: number;
  /** fraction of the pad's width */
  readonly r: number;
  /** 0 to 1: how far it rises above the dome */
  readonly lift: number;
  readonly shade: number;
}

export interface AcaciaPad {
  /** crown px from the trunk's top */
  readonly x: number;
  readonly y: number;
  /** px */
  readonly width: number;
  readonly thick: number;
  /** radians */
  readonly tilt: number;
  readonly lobes: readonly AcaciaLobe[];
}

export interface AcaciaLimb {
  /** crown px */
  readonly ex: number;
  readonly ey: number;
  readonly width: number;
}

export interface AcaciaBird {
  /** s, 16 to 26 */
  readonly period: number;
  /** s */
  readonly phase: number;
  /** px it flies out */
  readonly reach: number;
  /** -1 left, +1 right */
  readonly side: number;
}

export interface AcaciaParts {
  /** radians the trunk leans, -0.25 to 0.25 (a tap to 0.15) */
  readonly lean: number;
  readonly w: number;
  readonly pads: readonly AcaciaPad[];
  readonly limbs: readonly AcaciaLimb[];
  readonly bird: AcaciaBird | null;
  readonly trunk: number;
  readonly girth: number;
  readonly fork: number;
  /** six draws: the palette and the thorns' heights */
  readonly thorns: readonly number[];
  readonly sway: number;
  readonly phase: number;
}

/** An acacia's lean from its site's direction θ and second draw j1. */
export function acaciaLean(angle: number, j1: number): number {
  return clamp(0.16 * Math.cos(angle) + 0.12 * (j1 - 0.5), -0.25, 0.25);
}

/** How many pads an acacia has from its site's pressure and speed, 1 to 3. */
export function acaciaPadCount(p: number, v: number): number {
  return 1 + (p > 0.35 ? 1 : 0) + (p > 0.6 || v < 0.25 ? 1 : 0);
}

export const acaciaTapPads = 3;

/** An acacia of height h, lean and pad count, in draw order. */
export function acaciaParts(next: () => number, h: number, lean: number, count: number): AcaciaParts {
  const w = 1.55 * h;
  const pads: AcaciaPad[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = i / Math.max(1, count - 1);
    const x = (next() - 0.5) * 0.14 * w * (1 + r);
    const y = -0.2 * h * i - 0.02 * h;
    const width = w * (0.92 - 0.28 * r) * (0.9 + 0.2 * next());
    const thick = h * (0.13 + 0.03 * next());
    const tilt = 0.08 * (next() - 0.5);
    const lobes: AcaciaLobe[] = [];
    for (let k = 0; k < 8; k += 1) lobes.push({ u: -1 + (2 * (k + 0.6 * next())) / 8, r: 0.08 + 0.05 * next(), lift: next(), shade: next() });
    pads.push({ x, y, width, thick, tilt, lobes });
  }
  const limbs = pads.map((pad) => ({ ex: 0.8 * pad.x, ey: pad.y + 0.4 * pad.thick, width: 2 + 0.018 * h }));
  let bird: AcaciaBird | null = null;
  if (next() < 0.5) bird = { period: 16 + 10 * next(), phase: 26 * next(), reach: 26 + 24 * next(), side: next() < 0.5 ? -1 : 1 };
  const trunk = h * (0.7 - 0.06 * count);
  const girth = 2 + 0.03 * h;
  const fork = 0.5 + 0.2 * next();
  const thorns = Array.from({ length: 6 }, () => next());
  return { lean, w, pads, limbs, bird, trunk, girth, fork, thorns, sway: 0.6 + 0.5 * next(), phase: 2 * Math.PI * next() };
}

/** The trunk's top, px from the foot. */
export function acaciaTop(tree: { readonly lean: number; readonly trunk: number }): { x: number; y: number } {
  return { x: Math.sin(tree.lean) * tree.trunk, y: -Math.cos(tree.lean) * tree.trunk };
}

/** Bird flight s in each cycle. */
export const birdFlightS = 3.2;

/** 0 to 1 through the bird's flight at tree clock T (s), or -1 while it rests unseen. */
export function birdProgress(bird: AcaciaBird, T: number): number {
  const a = (((T + bird.phase) % bird.period) + bird.period) % bird.period;
  return a <= birdFlightS ? a / birdFlightS : -1;
}

export interface Acacia extends TreeRecord, AcaciaParts {}

const placed = (site: TreeSite, parts: AcaciaParts): Acacia => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Acacias every 62 + 24p + 10(1 - v) px, at most 16, leaning with the stroke; a tap grows one of 3 pads. */
export function acaciaLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Acacia> {
  return treeLayout(
    stroke,
    'acacia',
    (site, next) => placed(site, acaciaParts(next, site.h, acaciaLean(site.sample.angle, site.j1), acaciaPadCount(site.p, site.v))),
    (at, next) => {
      const site = tapSite('acacia', at);
      const lean = 0.3 * (next() - 0.5);
      return [placed(site, acaciaParts(next, site.h, lean, acaciaTapPads))];
    },
  );
}

import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface CherryBranch {
  /** crown px from the trunk's top, five points from (0, 2) */
  readonly points: readonly { readonly x: number; readonly y: number }[];
  /** px */
  readonly width: number;
}

export interface CherryCloud {
  /** fraction of D */
  readonly u: number;
  /** crown height fraction */
  readonly v: number;
  /** fraction of w */
  readonly r: number;
  /** 0 to 1 on the blossom ramp */
  readonly tone: number;
}

export interface CherryFlower {
  readonly u: number;
  readonly v: number;
  /** px */
  readonly size: number;
  readonly tone: number;
  /** radians */
  readonly angle: number;
}

export interface CherryPetal {
  /** px from the foot */
  readonly dx: number;
  readonly dy: number;
  readonly size: number;
  readonly tone: number;
  readonly angle: number;
}

export interface CherryDrifter {
  /** -0.8 to 0.8, fraction of w/2 */
  readonly u: number;
  /** crown height fraction */
  readonly v: number;
  /** s */
  readonly period: number;
  /** s, also radians */
  readonly phase: number;
  /** px */
  readonly drift: number;
  readonly spin: number;
  readonly tone: number;
}

export interface CherryParts {
  /** 0 to 1: the tree's blossom tone */
  readonly blossom: number;
  readonly branches: readonly CherryBranch[];
  readonly clouds: readonly CherryCloud[];
  readonly flowers: readonly CherryFlower[];
  readonly carpet: readonly CherryPetal[];
  readonly drifters: readonly CherryDrifter[];
  readonly w: number;
  readonly trunk: number;
  readonly girth: number;
  readonly sway: number;
  readonly phase: number;
}

/** The blossom tone of a tree from its site's pressure p, speed v and second draw j1. */
export function cherryTone(p: number, v: number, j1: number): number {
  return clamp(0.2 + 0.45 * p + 0.25 * (1 - clamp(v)) + 0.2 * (j1 - 0.5));
}

export const cherryTapTone = 0.6;

/** A cherry of height h and blossom tone s, in draw order. */
export function cherryParts(next: () => number, h: number, s: number): CherryParts {
  const w = 1.15 * h;
  const trunk = 0.3 * h;
  const H = h - trunk;
  const branches: CherryBranch[] = [];
  for (let i = 0; i < 5; i += 1) {
    let angle = -Math.PI / 2 + 0.55 * (i - 2) + 0.3 * (next() - 0.5);
    let x = 0;
    let y = 2;
    const points = [{ x, y }];
    for (let step = 0; step < 4; step += 1) {
      angle += 0.9 * (next() - 0.5);
      const length = H * (0.14 + 0.08 * next());
      x += length * Math.cos(angle);
      y += length * Math.sin(angle);
      points.push({ x, y });
    }
    branches.push({ points, width: i % 2 === 1 ? 2.8 : 3.4 });
  }
  const clouds: CherryCloud[] = [];
  for (let k = 0; k < 14; k += 1) {
    const r = k < 2 ? 0.3 * next() : 0.4 + 0.55 * next();
    const angle = 2.399 * k + 0.6 * next();
    clouds.push({
      u: 0.88 * r * Math.cos(angle),
      v: clamp(0.55 + 0.45 * r * Math.sin(angle)),
      r: (0.17 + 0.1 * next()) * (1 - 0.15 * r),
      tone: clamp(s + 0.4 * (next() - 0.5)),
    });
  }
  const flowers: CherryFlower[] = [];
  for (let i = 0; i < 46; i += 1) {
    const angle = 2 * Math.PI * next();
    const radius = Math.sqrt(next()) * 0.95;
    flowers.push({
      u: 0.9 * radius * Math.cos(angle),
      v: clamp(0.55 + 0.48 * radius * Math.sin(angle)),
      size: 1.7 + 1.1 * next(),
      tone: clamp(s + 0.5 * (next() - 0.5)),
      angle: 2 * Math.PI * next(),
    });
  }
  const carpet: CherryPetal[] = [];
  for (let i = 0; i < 18; i += 1) {
    const angle = 2 * Math.PI * next();
    const q = 0.2 + 0.8 * next();
    carpet.push({ dx: 0.55 * q * w * Math.cos(angle), dy: 5 * q * Math.sin(angle) + 1, size: 1.4 + 1.1 * next(), tone: next(), angle: Math.PI * next() });
  }
  const drifters: CherryDrifter[] = [];
  for (let i = 0; i < 8; i += 1) {
    drifters.push({ u: 1.6 * next() - 0.8, v: 0.2 + 0.55 * next(), period: 5 + 4 * next(), phase: 10 * next(), drift: 8 + 18 * next(), spin: 2 + 3 * next(), tone: next() });
  }
  return { blossom: s, branches, clouds, flowers, carpet, drifters, w, trunk, girth: 4 + 0.05 * h, sway: 0.7 + 0.5 * next(), phase: 2 * Math.PI * next() };
}

export interface DrifterPose {
  x: number;
  y: number;
  /** 0.25 to 1: how much of its face the petal shows */
  flip: number;
  alpha: number;
}

/** A drifting petal at tree clock T (s), leaving from (sx, sy); false after it has reached the ground (the last 20% of its cycle). */
export function drifterPose(d: CherryDrifter, T: number, sx: number, sy: number, ground: number, out: DrifterPose): boolean {
  const a = (((T + d.phase) % d.period) + d.period) % d.period;
  const F = 0.8 * d.period;
  if (a >= F) return false;
  const q = a / F;
  out.x = sx + 0.5 * d.drift * Math.sin(2.2 * Math.PI * q + d.phase) + 0.5 * d.drift * q;
  out.y = sy + (ground - sy) * q ** 1.15;
  out.flip = Math.max(0.25, Math.abs(Math.cos(3 * d.spin * q + d.phase)));
  out.alpha = clamp(8 * q) * (1 - 12 * Math.max(0, q - 0.92));
  return true;
}

export interface Cherry extends TreeRecord, CherryParts {}

const placed = (site: TreeSite, parts: CherryParts): Cherry => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Cherries every 48 + 18p + 8(1 - v) px, at most 20; firm, slow strokes blossom deeper pink. */
export function cherryLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Cherry> {
  return treeLayout(
    stroke,
    'cherry',
    (site, next) => placed(site, cherryParts(next, site.h, cherryTone(site.p, site.v, site.j1))),
    (at, next) => {
      const site = tapSite('cherry', at);
      return [placed(site, cherryParts(next, site.h, cherryTapTone))];
    },
  );
}

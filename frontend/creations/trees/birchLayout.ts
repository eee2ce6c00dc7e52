import type { Stroke } from '../../model/Stroke';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/** A dark bark mark: f height fraction of the tree, length px, side -1, 0 or 1 across the trunk. */
export interface BirchMark {
  readonly f: number;
  readonly length: number;
  readonly side: -1 | 0 | 1;
}

/** A branch from the upper trunk: f height fraction of the crown, angle rad, its end (ex, ey) in crown px, droop. */
export interface BirchBranch {
  readonly f: number;
  readonly angle: number;
  readonly length: number;
  readonly ex: number;
  readonly ey: number;
  readonly droop: number;
}

/** A quivering leaf at (x, y) in crown px: size px, tone 0..3, phase, quiver rate, turn rad. */
export interface BirchLeaf {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly tone: number;
  readonly phase: number;
  readonly quiver: number;
  readonly turn: number;
}

export interface Birch extends TreeRecord {
  /** trunk height S and crown height C = h - S, px */
  readonly trunk: number;
  readonly crownHeight: number;
  /** sideways bow of the upper trunk, of C */
  readonly bow: number;
  readonly marks: readonly BirchMark[];
  readonly branches: readonly BirchBranch[];
  readonly leaves: readonly BirchLeaf[];
  /** trunk half-width at the foot, px */
  readonly girth: number;
}

const sides = [-1, 0, 1] as const;
/** ms after the first tap birch the second is born */
const secondTapLagMs = 150;

function birch(site: TreeSite, next: () => number): Birch {
  const h = site.h;
  const S = h * (0.34 + 0.08 * next());
  const C = h - S;
  const b = 0.22 * (next() - 0.5);
  const markCount = Math.round(h / 9);
  const marks: BirchMark[] = [];
  for (let i = 0; i < markCount; i += 1) {
    const f = (i + 0.3 + 0.6 * next()) / markCount;
    const length = 2 + 3 * next();
    marks.push({ f, length, side: sides[Math.floor(3 * next())]! });
  }
  const branchCount = 4 + Math.floor(3 * next());
  const branches: BirchBranch[] = [];
  for (let i = 0; i < branchCount; i += 1) {
    const f = 0.12 + (0.8 * (i + 0.5 * next())) / branchCount;
    const a = (i % 2 === 1 ? 1 : -1) * (0.35 + 0.5 * next());
    const l = C * (0.28 + 0.16 * next()) * (1 - 0.35 * f);
    const droop = 0.3 + 0.5 * next();
    branches.push({ f, angle: a, length: l, ex: l * Math.sin(a) + b * C * f * f, ey: -C * f - 0.75 * l * Math.cos(a) + 0.2 * l, droop });
  }
  const leaves: BirchLeaf[] = [];
  const leaf = (px: number, py: number, spread: number) => {
    const x = px + spread * (next() - 0.5);
    const y = py + 0.9 * spread * (next() - 0.3);
    const size = 2.4 + 1.6 * next();
    const tone = Math.floor(4 * next());
    const phase = phaseOf(next);
    const quiver = 3 + 4 * next();
    leaves.push({ x, y, size, tone, phase, quiver, turn: Math.PI * next() });
  };
  for (const br of branches) {
    for (let m = 0; m <= 5; m += 1) leaf(br.ex * (0.35 + 0.13 * m), br.ey + (-C * br.f - br.ey) * (0.65 - 0.13 * m) + 4 + m, 9 + 1.5 * m);
  }
  for (let k = 0; k < 8; k += 1) leaf(b * C, -C * (0.85 + 0.15 * next()), 14);
  const girth = 1.9 + 0.022 * h;
  const sway = 1.3 + 0.8 * next();
  return { x: site.x, y: site.y, h, trunk: S, crownHeight: C, bow: b, marks, branches, leaves, girth, sway, phase: phaseOf(next), bornAt: site.bornAt, distance: site.distance };
}

/** Birches every 24 + 12p + 6(1 - v) px, at most 20; a tap plants two, the second smaller, 16 px right and 150 ms later. */
export function birchLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Birch> {
  return treeLayout(stroke, 'birch', birch, (at, next) => {
    const first = birch(tapSite('birch', at), next);
    const site = tapSite('birch', at, 62 + 14 * at.pressure);
    const second = birch({ ...site, x: at.x + 16, y: at.y + 1, bornAt: at.time + secondTapLagMs }, next);
    return [first, second];
  });
}

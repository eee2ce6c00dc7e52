import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface BanyanLimb {
  readonly angle: number;
  /** fraction of w */
  readonly reach: number;
  readonly bend: number;
}

export interface BanyanLobe {
  /** -0.95 to 0.95 of D */
  readonly u: number;
  /** crown height fraction */
  readonly v: number;
  /** fraction of w */
  readonly r: number;
  readonly shade: number;
}

export interface BanyanRoot {
  /** -0.85 to 0.85 across the crown */
  readonly u: number;
  /** s after the tree is grown before it starts */
  readonly delay: number;
  /** s it takes to reach the ground */
  readonly reach: number;
  /** px */
  readonly thick: number;
  readonly wave: number;
  readonly phase: number;
  /** px sideways at its middle */
  readonly kink: number;
}

export interface BanyanParts {
  readonly w: number;
  readonly limbs: readonly BanyanLimb[];
  readonly lobes: readonly BanyanLobe[];
  readonly roots: readonly BanyanRoot[];
  readonly trunk: number;
  readonly girth: number;
  /** five numbers -1 to 1 */
  readonly lumps: readonly number[];
  readonly tone: number;
  readonly sway: number;
  readonly phase: number;
}

/** How many aerial roots a banyan grows from its site's pressure and speed. */
export function banyanRootCount(p: number, v: number): number {
  return Math.round(6 + 7 * p + 3 * (1 - clamp(v)));
}

export const banyanTapRoots = 14;

/** A banyan of height h with `count` aerial roots, in draw order. */
export function banyanParts(next: () => number, h: number, count: number): BanyanParts {
  const limbs: BanyanLimb[] = [];
  for (let i = 0; i < 4; i += 1) limbs.push({ angle: 0.78 * (i - 1.5) + 0.3 * (next() - 0.5), reach: 0.24 + 0.12 * next(), bend: 0.5 * (next() - 0.5) });
  const lobes: BanyanLobe[] = [];
  for (let k = 0; k < 17; k += 1) {
    const r = -1 + (2 * (k + 0.8 * next())) / 17;
    lobes.push({ u: 0.95 * r, v: 0.35 + 0.6 * next() - 0.2 * Math.abs(r), r: (0.07 + 0.05 * next()) * (1 - 0.3 * Math.abs(r)), shade: next() });
  }
  const roots: BanyanRoot[] = [];
  for (let i = 0; i < count; i += 1) {
    roots.push({
      u: -0.85 + (1.7 * (i + 0.8 * next())) / count,
      delay: 8 * next(),
      reach: 5 + 8 * next(),
      thick: 1.4 + 2.4 * next(),
      wave: 0.5 + 0.7 * next(),
      phase: 2 * Math.PI * next(),
      kink: 8 * (next() - 0.5),
    });
  }
  return {
    w: 1.75 * h,
    limbs,
    lobes,
    roots,
    trunk: 0.36 * h,
    girth: 7 + 0.09 * h,
    lumps: Array.from({ length: 5 }, () => 2 * next() - 1),
    tone: Math.floor(3 * next()),
    sway: 0.5 + 0.4 * next(),
    phase: 2 * Math.PI * next(),
  };
}

/** How far an aerial root has grown toward the ground `tau` ms after its tree grew, 0 to 1 (1 under reduced motion). */
export function rootGrowth(root: BanyanRoot, tau: number, reduced: boolean): number {
  if (reduced) return 1;
  const k = clamp((tau / 1000 - root.delay) / root.reach);
  return 1 - (1 - k) ** 3;
}

export interface Banyan extends TreeRecord, BanyanParts {}

const placed = (site: TreeSite, parts: BanyanParts): Banyan => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Banyans every 84 + 30p + 10(1 - v) px, at most 10; a tap grows one with 14 aerial roots. */
export function banyanLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Banyan> {
  return treeLayout(
    stroke,
    'banyan',
    (site, next) => placed(site, banyanParts(next, site.h, banyanRootCount(site.p, site.v))),
    (at, next) => {
      const site = tapSite('banyan', at);
      return [placed(site, banyanParts(next, site.h, banyanTapRoots))];
    },
  );
}

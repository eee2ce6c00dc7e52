/**
 * The tree scheme every tree kind stands on.
 *
 * How a kind plugs in:
 * 1. Its row in `treeFamily` (spacing, cap, growth time, heights, sway, wind, lush).
 * 2. `<kind>Layout(stroke)`: `treeLayout(stroke, kind, grow, tap)` draws the
 *    stroke phase, places the sites and hands each to `grow(site, next)`,
 *    which takes the tree's own draws in their order and returns its record
 *    (a `TreeRecord` with the kind's parts); `tap(at, next)` makes the tap trees.
 * 3. `<Kind>View extends TreeView` (TreeView.ts): `key` and `paint` for the
 *    static art, `drawLife` for the moving extras, and `pose` where the kind
 *    grows or sways otherwise than trunk then crown.
 * 4. Its line in treeViews.ts.
 */
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';

export type TreeKind = 'trees' | 'oak' | 'pine' | 'birch' | 'willow' | 'palm' | 'maple' | 'cherry' | 'apple' | 'cedar' | 'baobab' | 'acacia' | 'redwood' | 'banyan';

/** Fields every tree record has. */
export interface TreeRecord {
  /** foot of the trunk, world px */
  readonly x: number;
  readonly y: number;
  /** full height, px */
  readonly h: number;
  /** rate factor of the sway */
  readonly sway: number;
  /** radians, 0..2π */
  readonly phase: number;
  /** stroke ms at which it starts to grow */
  readonly bornAt: number;
  /** px along the stroke of its site */
  readonly distance: number;
}

/** What a kind's layout returns: its trees and the stroke phase (radians). */
export interface TreeLayout<Tree extends TreeRecord> {
  readonly trees: readonly Tree[];
  readonly phase: number;
}

/** One sway term: amplitude (rad) times sin(T x sway x rate + m x phase). */
export interface SwayTerm {
  readonly amplitude: number;
  readonly rate: number;
}

/** A kind's row of the family table. */
export interface TreeRow {
  /** px from a site to the next, from the site's pressure p and speed v */
  readonly spacing: (p: number, v: number) => number;
  /** most trees a stroke plants */
  readonly cap: number;
  /** growth time G, stroke ms */
  readonly growMs: number;
  /** the tap tree's height from the point's pressure, px */
  readonly tapHeight: (p: number) => number;
  /** height before the jitter, px, from pressure p and clamped speed v */
  readonly height: (p: number, v: number) => number;
  /** height factor base + span x j0 */
  readonly jitter: readonly [base: number, span: number];
  /** the foot moves across by `across` nx (j1 - 0.5), down by `down` ny (j1 - 0.5) px */
  readonly spread: readonly [across: number, down: number];
  /** ms after the site's time a tree is born */
  readonly lagMs: number;
  /** random draws taken first at each site: j0, j1 and for the grove j2 */
  readonly siteDraws: 2 | 3;
  /** share of the growth over which the trunk grows (a1) */
  readonly trunkShare: number;
  /** share of the growth after which the crown grows (a2); none where tiers, layers or fronds grow on their own */
  readonly crownFrom?: number;
  /** the crown's sway terms (rates times the tree's `sway`); none where each part sways on its own */
  readonly sway: readonly SwayTerm[];
  /** rotation per unit of wind.x, rad (W) */
  readonly wind: number;
  /** crown swell at full moisture (k) */
  readonly lush: number;
  /** extras drawn under reduced motion too, as a still picture */
  readonly stillLife: boolean;
  /** how far the drawing reaches past the stroke's points, px */
  readonly reachPx: number;
}

const row = (r: Partial<TreeRow> & Pick<TreeRow, 'spacing' | 'cap' | 'growMs' | 'tapHeight' | 'height' | 'trunkShare' | 'sway' | 'wind' | 'lush'>): TreeRow => ({
  jitter: [0.85, 0.3],
  spread: [8, 4],
  lagMs: 25,
  siteDraws: 2,
  stillLife: false,
  reachPx: 200,
  ...r,
});

const swayOf = (a1: number, f1: number, a2?: number, f2?: number): SwayTerm[] =>
  a2 === undefined || f2 === undefined
    ? [{ amplitude: a1, rate: f1 }]
    : [
        { amplitude: a1, rate: f1 },
        { amplitude: a2, rate: f2 },
      ];

/** The family table: every tree kind's spacing, cap, growth, heights, sway, wind and lush. */
export const treeFamily: Readonly<Record<TreeKind, TreeRow>> = {
  trees: row({
    spacing: (p, v) => 26 + 14 * p + 6 * (1 - v),
    cap: 40,
    growMs: 1000,
    tapHeight: (p) => 70 + 30 * p,
    height: (p, v) => 32 + 30 * p + 18 * (1 - v),
    jitter: [0.8, 0.4],
    lagMs: 20,
    siteDraws: 3,
    trunkShare: 0.55,
    crownFrom: 0.3,
    sway: swayOf(0.022, 0.8, 0.006, 2.1),
    wind: 0.12,
    lush: 0.08,
  }),
  oak: row({
    spacing: (p, v) => 62 + 30 * p + 10 * (1 - v),
    cap: 24,
    growMs: 1300,
    tapHeight: (p) => 88 + 30 * p,
    height: (p, v) => 50 + 38 * p + 22 * (1 - v),
    trunkShare: 0.5,
    crownFrom: 0.35,
    sway: swayOf(0.014, 0.7, 0.004, 1.9),
    wind: 0.055,
    lush: 0.06,
  }),
  pine: row({
    spacing: (p, v) => 28 + 12 * p + 6 * (1 - v),
    cap: 30,
    growMs: 1100,
    tapHeight: (p) => 92 + 34 * p,
    height: (p, v) => 46 + 44 * p + 24 * (1 - v),
    trunkShare: 0.3,
    sway: [],
    wind: 0.12,
    lush: 0.06,
  }),
  birch: row({
    spacing: (p, v) => 24 + 12 * p + 6 * (1 - v),
    cap: 20,
    growMs: 1000,
    tapHeight: (p) => 86 + 24 * p,
    height: (p, v) => 46 + 38 * p + 20 * (1 - v),
    trunkShare: 0.55,
    crownFrom: 0.3,
    sway: swayOf(0.03, 0.9, 0.008, 2.3),
    wind: 0.16,
    lush: 0.07,
  }),
  willow: row({
    spacing: (p, v) => 52 + 24 * p + 8 * (1 - v),
    cap: 10,
    growMs: 1500,
    tapHeight: (p) => 92 + 28 * p,
    height: (p, v) => 50 + 38 * p + 20 * (1 - v),
    spread: [6, 3],
    trunkShare: 0.35,
    crownFrom: 0.2,
    sway: swayOf(0.012, 0.6),
    wind: 0.14,
    lush: 0.05,
    reachPx: 220,
  }),
  palm: row({
    spacing: (p, v) => 44 + 20 * p + 8 * (1 - v),
    cap: 20,
    growMs: 1300,
    tapHeight: (p) => 84 + 26 * p,
    height: (p, v) => 44 + 38 * p + 22 * (1 - v),
    spread: [6, 3],
    trunkShare: 0.5,
    sway: [],
    wind: 0.22,
    lush: 0.06,
  }),
  maple: row({
    spacing: (p, v) => 42 + 16 * p + 8 * (1 - v),
    cap: 22,
    growMs: 1200,
    tapHeight: (p) => 86 + 28 * p,
    height: (p, v) => 46 + 38 * p + 20 * (1 - v),
    trunkShare: 0.5,
    crownFrom: 0.3,
    sway: swayOf(0.018, 0.8, 0.005, 2),
    wind: 0.12,
    lush: 0.06,
  }),
  cherry: row({
    spacing: (p, v) => 48 + 18 * p + 8 * (1 - v),
    cap: 20,
    growMs: 1200,
    tapHeight: (p) => 80 + 26 * p,
    height: (p, v) => 44 + 34 * p + 18 * (1 - v),
    trunkShare: 0.45,
    crownFrom: 0.3,
    sway: swayOf(0.016, 0.8, 0.005, 2),
    wind: 0.12,
    lush: 0.06,
  }),
  apple: row({
    spacing: (p, v) => 40 + 14 * p + 8 * (1 - v),
    cap: 22,
    growMs: 1100,
    tapHeight: (p) => 76 + 22 * p,
    height: (p, v) => 42 + 32 * p + 18 * (1 - v),
    trunkShare: 0.5,
    crownFrom: 0.3,
    sway: swayOf(0.016, 0.8, 0.005, 2),
    wind: 0.1,
    lush: 0.06,
    stillLife: true,
  }),
  cedar: row({
    spacing: (p, v) => 44 + 20 * p + 8 * (1 - v),
    cap: 20,
    growMs: 1200,
    tapHeight: (p) => 84 + 28 * p,
    height: (p, v) => 44 + 36 * p + 20 * (1 - v),
    trunkShare: 0.4,
    sway: [],
    wind: 0.08,
    lush: 0.05,
  }),
  baobab: row({
    spacing: (p, v) => 76 + 30 * p + 10 * (1 - v),
    cap: 12,
    growMs: 1500,
    tapHeight: (p) => 74 + 24 * p,
    height: (p, v) => 42 + 34 * p + 18 * (1 - v),
    trunkShare: 0.6,
    crownFrom: 0.45,
    sway: swayOf(0.01, 1),
    wind: 0.035,
    lush: 0.08,
    stillLife: true,
  }),
  acacia: row({
    spacing: (p, v) => 62 + 24 * p + 10 * (1 - v),
    cap: 16,
    growMs: 1300,
    tapHeight: (p) => 74 + 24 * p,
    height: (p, v) => 40 + 34 * p + 18 * (1 - v),
    trunkShare: 0.5,
    crownFrom: 0.35,
    sway: swayOf(0.012, 0.8),
    wind: 0.065,
    lush: 0.06,
    reachPx: 240,
  }),
  redwood: row({
    spacing: (p, v) => 40 + 20 * p + 8 * (1 - v),
    cap: 14,
    growMs: 1700,
    tapHeight: (p) => 128 + 40 * p,
    height: (p, v) => 70 + 54 * p + 30 * (1 - v),
    jitter: [0.88, 0.24],
    trunkShare: 0.7,
    crownFrom: 0.6,
    sway: swayOf(0.006, 0.7),
    wind: 0.025,
    lush: 0.05,
    stillLife: true,
    reachPx: 240,
  }),
  banyan: row({
    spacing: (p, v) => 84 + 30 * p + 10 * (1 - v),
    cap: 10,
    growMs: 1400,
    tapHeight: (p) => 66 + 20 * p,
    height: (p, v) => 38 + 30 * p + 16 * (1 - v),
    trunkShare: 0.5,
    crownFrom: 0.3,
    sway: swayOf(0.008, 0.8),
    wind: 0.04,
    lush: 0.05,
    stillLife: true,
    reachPx: 240,
  }),
};

/** A site along the stroke, with the draws taken first there and the tree's height, foot and birth. */
export interface TreeSite {
  readonly sample: StrokeSample;
  readonly j0: number;
  readonly j1: number;
  /** the third draw (the grove's shape); 0 for other kinds */
  readonly j2: number;
  /** height with the jitter, px */
  readonly h: number;
  /** foot, world px */
  readonly x: number;
  readonly y: number;
  readonly bornAt: number;
  readonly distance: number;
  /** the sample's pressure and clamped speed */
  readonly p: number;
  readonly v: number;
}

/**
 * Places a kind's trees: the stroke phase first, then `before` (layout-wide
 * draws), then the sites in stroke order while fewer trees than the cap
 * stand; a stroke of fewer than 2 samples gets `tap` at its first sample.
 */
export function treeLayout<Tree extends TreeRecord, Extra extends object = object>(
  stroke: Pick<Stroke, 'points' | 'seed'>,
  kind: TreeKind,
  grow: (site: TreeSite, next: () => number) => Tree,
  tap: (at: StrokeSample, next: () => number) => readonly Tree[],
  before?: (next: () => number) => Extra,
): TreeLayout<Tree> & Extra {
  const r = treeFamily[kind];
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const extra = (before ? before(next) : {}) as Extra;
  const samples = resampleStroke(stroke, (s) => r.spacing(s.pressure, s.speed));
  const trees: Tree[] = [];
  if (samples.length === 1) trees.push(...tap(samples[0]!, next));
  else if (samples.length >= 2) {
    for (const s of samples) {
      if (trees.length >= r.cap) break;
      const j0 = next();
      const j1 = next();
      const j2 = r.siteDraws === 3 ? next() : 0;
      const v = clamp(s.speed);
      const h = r.height(s.pressure, v) * (r.jitter[0] + r.jitter[1] * j0);
      const nx = -Math.sin(s.angle);
      const ny = Math.cos(s.angle);
      const site: TreeSite = {
        sample: s,
        j0,
        j1,
        j2,
        h,
        x: s.x + r.spread[0] * nx * (j1 - 0.5),
        y: s.y + r.spread[1] * ny * (j1 - 0.5),
        bornAt: s.time + r.lagMs,
        distance: s.distance,
        p: s.pressure,
        v,
      };
      trees.push(grow(site, next));
    }
  }
  return { ...extra, trees, phase };
}

/** The tap tree's site: at the point, born at its time, height from the kind's tap formula (or `h`). */
export function tapSite(kind: TreeKind, at: StrokeSample, h = treeFamily[kind].tapHeight(at.pressure)): TreeSite {
  return { sample: at, j0: 0.5, j1: 0.5, j2: 0, h, x: at.x, y: at.y, bornAt: at.time, distance: at.distance, p: at.pressure, v: clamp(at.speed) };
}

/** A random phase, 0..2π. */
export const phaseOf = (next: () => number): number => 2 * Math.PI * next();

/** Growth of a tree at stroke age (ms): 0 before its birth, 1 once grown (and always under reduced motion). */
export function growthAt(kind: TreeKind, tree: TreeRecord, age: number, reduced: boolean): number {
  return reduced ? 1 : clamp((age - tree.bornAt) / treeFamily[kind].growMs);
}

/** Whether a tree has finished growing at stroke age (ms). */
export function grownAt(kind: TreeKind, tree: TreeRecord, age: number): boolean {
  return age >= tree.bornAt + treeFamily[kind].growMs;
}

/** The crown's sway at tree clock T (s): the row's sway terms, the n-th with n x phase. */
export function swayAt(kind: TreeKind, tree: TreeRecord, T: number): number {
  const terms = treeFamily[kind].sway;
  let a = 0;
  for (let i = 0; i < terms.length; i += 1) a += terms[i]!.amplitude * Math.sin(T * tree.sway * terms[i]!.rate + (i + 1) * tree.phase);
  return a;
}

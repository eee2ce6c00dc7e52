import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CrownLobe } from './oakLayout';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/** The grove's shapes: 0 round broadleaf, 1 conifer, 2 tall narrow, 3 low wide. */
export type GroveShape = 0 | 1 | 2 | 3;

/** Running weights of the shapes: the first whose running sum exceeds the draw. */
const shapeWeights = [0.42, 0.28, 0.14, 0.16];
const heightBy = [1, 1, 1.2, 0.72];
const widthBy = [0.82, 0.5, 0.36, 0.95];
const trunkBy = [0.36, 0.16, 0.12, 0.3];
const lobesBy = [11, 0, 8, 7];

export interface GroveTree extends TreeRecord {
  readonly kind: GroveShape;
  /** crown width and trunk height, px */
  readonly w: number;
  readonly trunk: number;
  readonly lobes: readonly CrownLobe[];
  /** palette index 0..4 */
  readonly tone: number;
  /** sideways shift of the trunk's top, of its height */
  readonly bow: number;
  /** a conifer's stacked tiers */
  readonly tiers: number;
}

/** The grove's bird: it crosses for 5 s of every `period` s, `height` px over the highest treetop. */
export interface GroveWing {
  readonly period: number;
  /** s */
  readonly phase: number;
  readonly height: number;
}

export interface Grove extends TreeLayout<GroveTree> {
  readonly wing: GroveWing;
}

export function shapeOf(draw: number): GroveShape {
  let sum = 0;
  for (let i = 0; i < shapeWeights.length; i += 1) {
    sum += shapeWeights[i]!;
    if (sum > draw) return i as GroveShape;
  }
  return 3;
}

function groveTree(site: TreeSite, shapeDraw: number, next: () => number): GroveTree {
  const kind = shapeOf(shapeDraw);
  const h = site.h * heightBy[kind]!;
  const lobes: CrownLobe[] = [];
  for (let k = 0; k < lobesBy[kind]!; k += 1) {
    const r = k === 0 ? 0 : 0.35 + 0.55 * next();
    const a = 2.399 * k + 0.8 * next();
    const v = clamp(0.5 + 0.5 * r * Math.sin(a));
    const radius = (0.2 + 0.12 * next()) * (1 - 0.25 * r);
    lobes.push({ u: 0.78 * r * Math.cos(a), v, r: radius, shade: next() });
  }
  const tone = Math.floor(5 * next());
  const bow = 0.3 * (next() - 0.5);
  const tiers = 4 + Math.floor(3 * next());
  const sway = 1.2 + 1.2 * next();
  const phase = phaseOf(next);
  return { x: site.x, y: site.y, h, kind, w: h * widthBy[kind]!, trunk: h * trunkBy[kind]!, lobes, tone, bow, tiers, sway, phase, bornAt: site.bornAt, distance: site.distance };
}

/** A mixed grove every 26 + 14p + 6(1 - v) px, at most 40, with a bird; a tap plants one round broadleaf. */
export function treesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Grove {
  return treeLayout(
    stroke,
    'trees',
    (site, next) => groveTree(site, site.j2, next),
    (at, next) => {
      const shapeDraw = 0.1 + 0.2 * next();
      return [groveTree(tapSite('trees', at), shapeDraw, next)];
    },
    (next): { wing: GroveWing } => {
      const period = 13 + 8 * next();
      const phase = 20 * next();
      return { wing: { period, phase, height: 14 + 14 * next() } };
    },
  );
}

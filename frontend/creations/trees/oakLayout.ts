import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/** A limb from the trunk's top: angle (rad from straight up), reach (of h), bend, fork place and fork angle. */
export interface OakLimb {
  readonly angle: number;
  readonly reach: number;
  readonly bend: number;
  readonly fork: number;
  readonly forkAngle: number;
}

/** A crown lobe: u across (of the half-width), v up (of the crown height), r radius (of w), shade 0..1. */
export interface CrownLobe {
  readonly u: number;
  readonly v: number;
  readonly r: number;
  readonly shade: number;
}

/** An acorn: u across (of the half-width), v down from the crown's top (of the crown height); period s, phase s. */
export interface Acorn {
  readonly u: number;
  readonly v: number;
  readonly period: number;
  readonly phase: number;
}

export interface Oak extends TreeRecord {
  /** density 0..1: fast, light strokes make smaller, narrower oaks */
  readonly s: number;
  /** crown width, trunk height, trunk half-width at the foot, px */
  readonly w: number;
  readonly trunk: number;
  readonly girth: number;
  /** lean of the whole tree, rad */
  readonly lean: number;
  readonly limbs: readonly OakLimb[];
  readonly lobes: readonly CrownLobe[];
  readonly acorns: readonly Acorn[];
  /** six knobs of the trunk outline, -1..1 */
  readonly bumps: readonly number[];
  /** palette index 0..2 */
  readonly tone: number;
}

function oak(site: TreeSite, s: number, next: () => number): Oak {
  const h = site.h;
  const limbs: OakLimb[] = [];
  for (let j = 0; j < 4; j += 1) {
    const angle = (j - 1.5) * 0.62 + 0.3 * (next() - 0.5);
    const reach = 0.34 + 0.18 * next();
    const bend = 0.5 * (next() - 0.5);
    const fork = 0.45 + 0.25 * next();
    const side = next() < 0.5 ? -1 : 1;
    limbs.push({ angle, reach, bend, fork, forkAngle: side * (0.5 + 0.4 * next()) });
  }
  const lobes: CrownLobe[] = [];
  for (let k = 0; k < 15; k += 1) {
    const r = k < 3 ? 0.3 * next() : 0.45 + 0.5 * next();
    const a = 2.399 * k + 0.6 * next();
    const v = clamp(0.5 + 0.52 * r * Math.sin(a));
    const radius = (0.17 + 0.1 * next()) * (1 - 0.2 * r);
    lobes.push({ u: 0.86 * r * Math.cos(a), v, r: radius, shade: clamp(1.1 * v + 0.3 * (next() - 0.5)) });
  }
  const acorns: Acorn[] = [];
  for (let i = 0; i < 3; i += 1) {
    const u = 1.3 * next() - 0.65;
    const v = 0.14 + 0.1 * next();
    const period = 8 + 7 * next();
    acorns.push({ u, v, period, phase: 16 * next() });
  }
  const lean = 0.08 * (next() - 0.5);
  const bumps = Array.from({ length: 6 }, () => 2 * next() - 1);
  const tone = Math.floor(3 * next());
  const sway = 0.7 + 0.5 * next();
  const phase = phaseOf(next);
  return {
    x: site.x,
    y: site.y,
    h,
    s,
    w: h * (1.15 - 0.3 * s),
    trunk: h * (0.4 - 0.06 * s),
    girth: 5.5 + 0.075 * h,
    lean,
    limbs,
    lobes,
    acorns,
    bumps,
    tone,
    sway,
    phase,
    bornAt: site.bornAt,
    distance: site.distance,
  };
}

/** Oaks every 62 + 30p + 10(1 - v) px, at most 24; a tap plants one of height 88 + 30p. */
export function oakLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Oak> {
  return treeLayout(
    stroke,
    'oak',
    (site, next) => {
      const s = clamp(1.1 * site.v - 0.4 * site.p);
      return oak({ ...site, h: site.h * (1 - 0.25 * s) }, s, next);
    },
    (at, next) => [oak(tapSite('oak', at), 0, next)],
  );
}

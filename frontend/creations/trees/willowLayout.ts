import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CrownLobe } from './oakLayout';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/**
 * A hanging strand: u across the crown -1..1, length (of h), wave rate,
 * phase, tone 0..2, its leaf count, delay (share of the strands' growth).
 */
export interface WillowStrand {
  readonly u: number;
  readonly length: number;
  readonly wave: number;
  readonly phase: number;
  readonly tone: number;
  readonly leaves: number;
  readonly delay: number;
}

export interface Willow extends TreeRecord {
  /** lean of the trunk, rad, -0.3..0.3 */
  readonly lean: number;
  readonly strands: readonly WillowStrand[];
  readonly lobes: readonly CrownLobe[];
  /** crown width, trunk height and trunk half-width, px */
  readonly w: number;
  readonly trunk: number;
  readonly girth: number;
}

function willow(site: TreeSite, lean: number, next: () => number): Willow {
  const h = site.h;
  const count = clamp(Math.round(18 + 0.18 * h), 20, 38);
  const strands: WillowStrand[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = -1 + (2 * (i + 0.8 * next())) / count;
    const length = 0.24 + 0.11 * Math.abs(r) + 0.03 * next();
    const wave = 1.2 + 1.2 * next();
    const phase = phaseOf(next);
    const tone = Math.floor(3 * next());
    const leaves = 5 + Math.floor(3 * next());
    strands.push({ u: r, length, wave, phase, tone, leaves, delay: 0.3 * next() });
  }
  const lobes: CrownLobe[] = [];
  for (let k = 0; k < 8; k += 1) {
    const a = 2.399 * k + 0.6 * next();
    const r = k < 2 ? 0.3 * next() : 0.4 + 0.55 * next();
    const radius = 0.17 + 0.08 * next();
    lobes.push({ u: 0.85 * r * Math.cos(a), v: clamp(0.55 + 0.4 * r * Math.sin(a), 0.15, 1), r: radius, shade: next() });
  }
  const sway = 0.8 + 0.5 * next();
  return {
    x: site.x,
    y: site.y,
    h,
    lean,
    strands,
    lobes,
    w: 1.05 * h,
    trunk: 0.3 * h,
    girth: 4 + 0.05 * h,
    sway,
    phase: phaseOf(next),
    bornAt: site.bornAt,
    distance: site.distance,
  };
}

/** Willows every 52 + 24p + 8(1 - v) px, at most 10, leaning with the stroke; a tap plants one with a random lean. */
export function willowLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Willow> {
  return treeLayout(
    stroke,
    'willow',
    (site, next) => willow(site, clamp(0.22 * Math.cos(site.sample.angle) + 0.1 * (site.j1 - 0.5), -0.3, 0.3), next),
    (at, next) => {
      const lean = 0.3 * (next() - 0.5);
      return [willow(tapSite('willow', at), lean, next)];
    },
  );
}

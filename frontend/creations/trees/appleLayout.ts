import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface AppleLimb {
  readonly angle: number;
  readonly reach: number;
  readonly bend: number;
}

export interface AppleLobe {
  readonly u: number;
  readonly v: number;
  readonly r: number;
  /** 0 to 1: dark to light */
  readonly shade: number;
}

export interface AppleFruit {
  /** fraction of D */
  readonly u: number;
  /** crown height fraction, 0.18 to 0.9 */
  readonly v: number;
  /** full radius px */
  readonly r: number;
  /** cycle s, 24 to 38 */
  readonly period: number;
  /** s into the cycle */
  readonly phase: number;
  /** s from green to deep red */
  readonly ripen: number;
  /** px sideways it rolls once fallen, -11 to 11 */
  readonly roll: number;
}

export interface AppleParts {
  readonly limbs: readonly AppleLimb[];
  readonly lobes: readonly AppleLobe[];
  readonly apples: readonly AppleFruit[];
  readonly w: number;
  readonly trunk: number;
  readonly girth: number;
  readonly sway: number;
  readonly phase: number;
}

/** How many apples a tree bears from its site's pressure and speed. */
export function appleCount(p: number, v: number): number {
  return Math.round(4 + 5 * p + 3 * (1 - clamp(v)));
}

export const appleTapCount = 11;

/** An apple tree of height h with `count` apples, in draw order. */
export function appleParts(next: () => number, h: number, count: number): AppleParts {
  const limbs: AppleLimb[] = [];
  for (let i = 0; i < 3; i += 1) limbs.push({ angle: 0.65 * (i - 1) + 0.3 * (next() - 0.5), reach: 0.28 + 0.1 * next(), bend: 0.5 * (next() - 0.5) });
  const lobes: AppleLobe[] = [];
  for (let k = 0; k < 13; k += 1) {
    const r = k < 2 ? 0.3 * next() : 0.4 + 0.55 * next();
    const angle = 2.399 * k + 0.6 * next();
    const v = clamp(0.52 + 0.5 * r * Math.sin(angle));
    const size = (0.17 + 0.1 * next()) * (1 - 0.2 * r);
    lobes.push({ u: 0.85 * r * Math.cos(angle), v, r: size, shade: clamp(1.1 * v + 0.3 * (next() - 0.5)) });
  }
  const apples: AppleFruit[] = [];
  for (let i = 0; i < count; i += 1) {
    const angle = 2 * Math.PI * next();
    const q = 0.35 + 0.55 * Math.sqrt(next());
    apples.push({
      u: 0.86 * q * Math.cos(angle),
      v: clamp(0.5 + 0.45 * q * Math.sin(angle), 0.18, 0.9),
      r: 2.4 + 0.016 * h + 0.6 * next(),
      period: 24 + 14 * next(),
      phase: 14 * next(),
      ripen: 9 + 6 * next(),
      roll: 22 * (next() - 0.5),
    });
  }
  return { limbs, lobes, apples, w: 0.98 * h, trunk: 0.32 * h, girth: 4 + 0.06 * h, sway: 0.8 + 0.5 * next(), phase: 2 * Math.PI * next() };
}

/** An apple at one moment: offset from where it hangs, or its place on the ground. */
export interface ApplePose {
  /** which stage of its cycle: growing, ripening, falling, rolling or fading */
  stage: 'grow' | 'ripen' | 'fall' | 'roll' | 'fade';
  /** px sideways from where it hangs */
  dx: number;
  /** 0 while it hangs, 1 once at the ground; between while it falls */
  drop: number;
  /** px the bounce lifts it */
  lift: number;
  /** centre above the foot line once it is down, fractions of its radius */
  rest: number;
  /** 0 to 1 of its full radius */
  size: number;
  /** 0 green to 1 deep red */
  ripeness: number;
  alpha: number;
}

/** Fall time s: the apple drops this long before the end of its cycle. */
export const appleFallLeadS = 4;

/**
 * An apple `tau` s after its tree finished growing: it grows in over 1.5 s,
 * ripens, falls 4 s before its cycle ends, bounces, rolls and fades.
 * Under reduced motion it hangs ripe.
 */
export function applePose(a: AppleFruit, tau: number, reduced: boolean, out: ApplePose): ApplePose {
  out.dx = 0;
  out.drop = 0;
  out.lift = 0;
  out.rest = 1;
  out.size = 1;
  out.alpha = 1;
  if (reduced) {
    out.stage = 'ripen';
    out.ripeness = 1;
    return out;
  }
  const c = (((tau + a.phase) % a.period) + a.period) % a.period;
  const f = a.period - appleFallLeadS;
  out.ripeness = clamp((c - 1.5) / a.ripen);
  if (c < 1.5) {
    out.stage = 'grow';
    const k = c / 1.5;
    out.size = 1 - (1 - k) ** 3;
    out.alpha = k;
    out.ripeness = 0;
  } else if (c < f) {
    out.stage = 'ripen';
  } else if (c < f + 0.9) {
    out.stage = 'fall';
    const q = (c - f) / 0.9;
    out.dx = a.roll * 0.3 * q;
    out.drop = Math.min(1, (q / 0.75) ** 2);
    if (q > 0.75) out.lift = 4 * Math.sin((Math.PI * (q - 0.75)) / 0.25);
  } else if (c < a.period - 0.6) {
    out.stage = 'roll';
    out.dx = a.roll * (0.3 + 0.7 * clamp((c - f - 0.9) / 1.5));
    out.drop = 1;
    out.rest = 0.7;
  } else {
    out.stage = 'fade';
    out.dx = a.roll;
    out.drop = 1;
    out.rest = 0.7;
    out.alpha = (a.period - c) / 0.6;
  }
  return out;
}

export interface Apple extends TreeRecord, AppleParts {}

const placed = (site: TreeSite, parts: AppleParts): Apple => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Apple trees every 40 + 14p + 8(1 - v) px, at most 22; a tap grows one with 11 apples. */
export function appleLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Apple> {
  return treeLayout(
    stroke,
    'apple',
    (site, next) => placed(site, appleParts(next, site.h, appleCount(site.p, site.v))),
    (at, next) => {
      const site = tapSite('apple', at);
      return [placed(site, appleParts(next, site.h, appleTapCount))];
    },
  );
}

import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface BaobabLimb {
  /** crown px from the trunk's top: the start and three steps */
  readonly points: readonly { readonly x: number; readonly y: number }[];
  /** px */
  readonly width: number;
  /** leaf tuft size px, 6 to 12, or 0 for a bare limb */
  readonly tuft: number;
  readonly shade: number;
}

export interface BaobabPod {
  /** index of the limb it hangs from */
  readonly limb: number;
  /** string length px */
  readonly string: number;
  readonly size: number;
  /** swing s */
  readonly period: number;
  /** radians */
  readonly phase: number;
}

export interface BaobabFlower {
  readonly limb: number;
  readonly size: number;
  /** open and close s */
  readonly period: number;
  readonly phase: number;
}

export interface BaobabFold {
  /** -0.85 to 0.85 of the half-width */
  readonly across: number;
  /** height fractions */
  readonly from: number;
  readonly to: number;
  readonly wave: number;
  /** 0.5 to 1 */
  readonly deep: number;
}

export interface BaobabCrack {
  readonly across: number;
  /** height fraction */
  readonly height: number;
}

export interface BaobabParts {
  /** crown width px: the trunk's widest */
  readonly w: number;
  /** trunk height px */
  readonly trunk: number;
  readonly limbs: readonly BaobabLimb[];
  readonly pods: readonly BaobabPod[];
  readonly flowers: readonly BaobabFlower[];
  readonly folds: readonly BaobabFold[];
  readonly cracks: readonly BaobabCrack[];
  /** 0.62 to 0.7: the top's width against the belly */
  readonly neck: number;
  readonly tone: number;
  readonly sway: number;
  readonly phase: number;
}

/** Width over height from the site's pressure and speed, 0.3 to 0.52. */
export function baobabRatio(p: number, v: number): number {
  return 0.3 + 0.12 * p + 0.1 * (1 - clamp(v));
}

export const baobabTapRatio = 0.46;

/** A baobab of height h and width ratio, in draw order. */
export function baobabParts(next: () => number, h: number, ratio: number): BaobabParts {
  const w = h * ratio;
  const n = 5 + Math.floor(3 * next());
  const limbs: BaobabLimb[] = [];
  for (let i = 0; i < n; i += 1) {
    const c = i - (n - 1) / 2;
    let angle = -Math.PI / 2 + c * (1.9 / (n - 1)) + 0.25 * (next() - 0.5);
    const length = h * (0.2 + 0.12 * next());
    let x = 0.05 * w * c;
    let y = 0;
    const points = [{ x, y }];
    for (let step = 0; step < 3; step += 1) {
      angle += 0.8 * (next() - 0.5);
      x += (length / 3) * Math.cos(angle);
      y += (length / 3) * Math.sin(angle);
      points.push({ x, y });
    }
    const tuft = next() < 0.75 ? 6 + 6 * next() : 0;
    limbs.push({ points, width: 3 + 0.07 * w, tuft, shade: next() });
  }
  const pods: BaobabPod[] = [];
  for (let i = 0; i < 4; i += 1) pods.push({ limb: Math.floor(n * next()), string: 7 + 5 * next(), size: 3 + 1.4 * next(), period: 3 + 2.5 * next(), phase: 2 * Math.PI * next() });
  const flowers: BaobabFlower[] = [];
  for (let i = 0; i < 3; i += 1) flowers.push({ limb: Math.floor(n * next()), size: 3 + 1.5 * next(), period: 14 + 8 * next(), phase: 20 * next() });
  const folds: BaobabFold[] = [];
  for (let i = 0; i < 9; i += 1) folds.push({ across: 1.7 * next() - 0.85, from: 0.3 * next(), to: 0.5 + 0.45 * next(), wave: 0.5 + 1.2 * next(), deep: 0.5 + 0.5 * next() });
  const cracks: BaobabCrack[] = [];
  for (let i = 0; i < 8; i += 1) cracks.push({ across: 1.5 * next() - 0.75, height: 0.1 + 0.7 * next() });
  return {
    w,
    trunk: 0.9 * h,
    limbs,
    pods,
    flowers,
    folds,
    cracks,
    neck: 0.62 + 0.08 * next(),
    tone: Math.floor(3 * next()),
    sway: 0.5 + 0.4 * next(),
    phase: 2 * Math.PI * next(),
  };
}

/** The bottle's half-width at height fraction f (0 at the foot, 1 at the top). */
export function bottleHalfWidth(w: number, neck: number, f: number): number {
  return (w / 2) * (0.78 + 0.22 * Math.sin(Math.PI * (0.85 * f + 0.08))) * (1 - (1 - neck) * f ** 2.4) * (1 + 0.18 * (1 - f) ** 6);
}

/** A pod's swing from straight down, radians (still under reduced motion). */
export function podSwing(pod: BaobabPod, T: number, reduced: boolean): number {
  return reduced ? 0 : 0.22 * Math.sin((2 * Math.PI * T) / pod.period + pod.phase);
}

/** How far a flower is open, 0 to 1 (0.8 under reduced motion); hidden below 0.15. */
export function flowerOpen(flower: BaobabFlower, T: number, reduced: boolean): number {
  return reduced ? 0.8 : (Math.sin((2 * Math.PI * T) / flower.period + flower.phase) + 1) / 2;
}

export interface Baobab extends TreeRecord, BaobabParts {}

const placed = (site: TreeSite, parts: BaobabParts): Baobab => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Baobabs every 76 + 30p + 10(1 - v) px, at most 12, as wide as 0.3 to 0.52 of their height. */
export function baobabLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Baobab> {
  return treeLayout(
    stroke,
    'baobab',
    (site, next) => placed(site, baobabParts(next, site.h, baobabRatio(site.p, site.v))),
    (at, next) => {
      const site = tapSite('baobab', at);
      return [placed(site, baobabParts(next, site.h, baobabTapRatio))];
    },
  );
}

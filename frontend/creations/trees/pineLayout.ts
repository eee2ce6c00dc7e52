import type { Stroke } from '../../model/Stroke';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/** A pine tier: width (of w), droop 0.5..1, lean (of its width), points of its lower edge, shade 0..1, phase. */
export interface PineTier {
  readonly width: number;
  readonly droop: number;
  readonly lean: number;
  readonly points: number;
  readonly shade: number;
  readonly phase: number;
}

/** A cone hanging from a tier's side; size px. */
export interface PineCone {
  readonly tier: number;
  readonly side: -1 | 1;
  readonly size: number;
  readonly phase: number;
}

export interface Pine extends TreeRecord {
  /** crown width and trunk height, px */
  readonly w: number;
  readonly trunk: number;
  readonly tiers: readonly PineTier[];
  readonly cones: readonly PineCone[];
  readonly tone: number;
  /** lean of the whole tree, rad */
  readonly lean: number;
}

/** Height over which cones grow, px */
const coneHeight = 70;

function pine(site: TreeSite, next: () => number): Pine {
  const h = site.h;
  const count = Math.min(11, Math.max(5, Math.round(h / 11)));
  const tiers: PineTier[] = [];
  for (let i = 0; i < count; i += 1) {
    const width = (1 - (0.86 * i) / (count - 1)) * (0.88 + 0.24 * next());
    const droop = 0.5 + 0.5 * next();
    const lean = 0.22 * (next() - 0.5);
    const points = 4 + Math.floor(3 * next());
    const shade = next();
    tiers.push({ width, droop, lean, points, shade, phase: phaseOf(next) });
  }
  const cones: PineCone[] = [];
  if (h > coneHeight) {
    const n = 2 + Math.floor(3 * next());
    for (let i = 0; i < n; i += 1) {
      const tier = Math.floor(next() * Math.min(count - 2, 5));
      const side = next() < 0.5 ? -1 : 1;
      const size = 3 + 2 * next();
      cones.push({ tier, side, size, phase: phaseOf(next) });
    }
  }
  const tone = Math.floor(3 * next());
  const lean = 0.05 * (next() - 0.5);
  const sway = 0.9 + 0.5 * next();
  return { x: site.x, y: site.y, h, w: 0.44 * h, trunk: 0.14 * h, tiers, cones, tone, lean, sway, phase: phaseOf(next), bornAt: site.bornAt, distance: site.distance };
}

/** Tier i's height and the height above the foot of its bottom, px. */
export function tierPlace(t: Pine, i: number): { readonly height: number; readonly bottom: number } {
  const n = t.tiers.length;
  const C = t.h - t.trunk;
  const heightOf = (k: number) => (C / n) * (2.1 + 0.5 * t.tiers[k]!.droop);
  const topBottom = t.h - heightOf(n - 1);
  return { height: heightOf(i), bottom: t.trunk + ((topBottom - t.trunk) * i) / (n - 1) };
}

/** Pines every 28 + 12p + 6(1 - v) px, at most 30; a tap plants one of height 92 + 34p. */
export function pineLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Pine> {
  return treeLayout(stroke, 'pine', pine, (at, next) => [pine(tapSite('pine', at), next)]);
}

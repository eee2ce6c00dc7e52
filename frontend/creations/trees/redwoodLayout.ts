import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface RedwoodBough {
  /** height fraction on the trunk, upper half */
  readonly f: number;
  /** -1 left, +1 right */
  readonly side: number;
  /** px */
  readonly length: number;
  readonly droop: number;
  /** foliage clumps along it, 3 to 5 */
  readonly spray: number;
  readonly shade: number;
  readonly phase: number;
}

export interface RedwoodFibre {
  /** -0.9 to 0.9 of the half-width */
  readonly across: number;
  readonly from: number;
  readonly to: number;
  readonly wave: number;
  readonly deep: number;
}

export interface RedwoodParts {
  readonly boughs: readonly RedwoodBough[];
  readonly fibres: readonly RedwoodFibre[];
  readonly girth: number;
  readonly tone: number;
  readonly lean: number;
  readonly sway: number;
  readonly phase: number;
  /** s for the light shaft to cross the trunk, 9 to 15 */
  readonly beam: number;
}

/** A redwood of height h, in draw order. */
export function redwoodParts(next: () => number, h: number): RedwoodParts {
  const count = clamp(Math.round(h / 9), 8, 18);
  const boughs: RedwoodBough[] = [];
  for (let i = 0; i < count; i += 1) {
    const f = 0.5 + (0.46 * (i + 0.8 * next())) / count;
    boughs.push({
      f,
      side: i % 2 === 1 ? 1 : -1,
      length: h * (0.04 + 0.22 * (1 - f) + 0.03 * next()),
      droop: 0.35 + 0.5 * next(),
      spray: 3 + Math.floor(3 * next()),
      shade: next(),
      phase: 2 * Math.PI * next(),
    });
  }
  const fibres: RedwoodFibre[] = [];
  for (let i = 0; i < 11; i += 1) fibres.push({ across: 1.8 * next() - 0.9, from: 0.25 * next(), to: 0.5 + 0.48 * next(), wave: 0.5 + 1.3 * next(), deep: 0.4 + 0.6 * next() });
  return {
    boughs,
    fibres,
    girth: 3.4 + 0.03 * h,
    tone: Math.floor(3 * next()),
    lean: 0.03 * (next() - 0.5),
    sway: 0.5 + 0.4 * next(),
    phase: 2 * Math.PI * next(),
    beam: 9 + 6 * next(),
  };
}

/** The trunk's half-width at height fraction f: a wide buttressed foot. */
export function redwoodHalfWidth(girth: number, f: number): number {
  return girth * (1 + 0.85 * (1 - f) ** 5) * (1 - 0.62 * f);
}

/** Where the light shaft is across its sweep, 0 to 1 (0.42 under reduced motion). */
export function beamPosition(tree: RedwoodParts, T: number, reduced: boolean): number {
  if (reduced) return 0.42;
  const o = (T / tree.beam + 0.1 * tree.phase) % 1;
  return o < 0 ? o + 1 : o;
}

export interface Redwood extends TreeRecord, RedwoodParts {}

const placed = (site: TreeSite, parts: RedwoodParts): Redwood => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Redwoods every 40 + 20p + 8(1 - v) px, at most 14; a tap grows one 128 + 40p tall. */
export function redwoodLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Redwood> {
  return treeLayout(
    stroke,
    'redwood',
    (site, next) => placed(site, redwoodParts(next, site.h)),
    (at, next) => {
      const site = tapSite('redwood', at);
      return [placed(site, redwoodParts(next, site.h))];
    },
  );
}

import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface MapleLimb {
  /** radians from straight up */
  readonly angle: number;
  /** fraction of h */
  readonly reach: number;
  /** -0.25 to 0.25 */
  readonly bend: number;
}

export interface MapleLobe {
  /** across the crown, fraction of D, -0.84 to 0.84 */
  readonly u: number;
  /** height fraction of the crown, 0 to 1 */
  readonly v: number;
  /** radius, fraction of w */
  readonly r: number;
  /** 0 to 1, place on the autumn ramp */
  readonly heat: number;
}

export interface MapleLeaf {
  /** fraction of D */
  readonly u: number;
  /** height fraction of the crown */
  readonly v: number;
  /** px */
  readonly size: number;
  /** radians */
  readonly angle: number;
  /** 0 to 1 on the ramp */
  readonly tone: number;
}

export interface MapleLitter {
  /** px from the foot */
  readonly u: number;
  /** px from the foot */
  readonly v: number;
  readonly size: number;
  readonly angle: number;
  readonly tone: number;
}

export interface MapleFaller {
  /** -0.75 to 0.75, fraction of w/2 */
  readonly u: number;
  /** crown height fraction it leaves from */
  readonly v: number;
  /** s */
  readonly period: number;
  /** s into its cycle, also radians for its turn */
  readonly phase: number;
  /** px */
  readonly drift: number;
  readonly spin: number;
  readonly tone: number;
}

/** A maple's own parts, after the scheme's fields. */
export interface MapleParts {
  /** 0 to 1: how far down the autumn ramp the tree has turned */
  readonly heat: number;
  readonly limbs: readonly MapleLimb[];
  readonly lobes: readonly MapleLobe[];
  readonly leaves: readonly MapleLeaf[];
  readonly litter: readonly MapleLitter[];
  readonly fallers: readonly MapleFaller[];
  /** crown width px */
  readonly w: number;
  /** trunk height px */
  readonly trunk: number;
  /** trunk half-width at the foot px */
  readonly girth: number;
  readonly sway: number;
  readonly phase: number;
}

/** A tree's heat from the stroke's heat E and its site's pressure p, speed v and second draw j1. */
export function mapleHeat(strokeHeat: number, p: number, v: number, j1: number): number {
  return clamp(0.6 * strokeHeat + 0.3 * p + 0.2 * (1 - clamp(v)) + 0.25 * (j1 - 0.5));
}

/** The heat of a tap's maple. */
export function mapleTapHeat(strokeHeat: number): number {
  return clamp(strokeHeat + 0.1);
}

/** A maple of height h and heat a: its limbs, lobes, leaves, litter and falling leaves, in draw order. */
export function mapleParts(next: () => number, h: number, a: number): MapleParts {
  const w = 0.92 * h;
  const limbs: MapleLimb[] = [];
  for (let i = 0; i < 3; i += 1) limbs.push({ angle: 0.7 * (i - 1) + 0.3 * (next() - 0.5), reach: 0.3 + 0.12 * next(), bend: 0.5 * (next() - 0.5) });
  const lobes: MapleLobe[] = [];
  for (let k = 0; k < 13; k += 1) {
    const r = k < 2 ? 0.3 * next() : 0.4 + 0.55 * next();
    const angle = 2.399 * k + 0.6 * next();
    const cos = Math.cos(angle);
    const v = clamp(0.52 + 0.5 * r * Math.sin(angle));
    const size = (0.17 + 0.1 * next()) * (1 - 0.2 * r);
    // The top and the outer edge turn first.
    const heat = clamp(a + 0.5 * (v - 0.5) + 0.3 * (Math.abs(cos) * r - 0.3) + 0.3 * (next() - 0.5));
    lobes.push({ u: 0.84 * r * cos, v, r: size, heat });
  }
  const leaves: MapleLeaf[] = [];
  for (let i = 0; i < 36; i += 1) {
    const angle = 2 * Math.PI * next();
    const radius = Math.sqrt(next()) * 0.9;
    leaves.push({
      u: 0.88 * radius * Math.cos(angle),
      v: clamp(0.52 + 0.52 * radius * Math.sin(angle)),
      size: 2.6 + 1.8 * next(),
      angle: 2 * Math.PI * next(),
      tone: clamp(a + 0.6 * (next() - 0.5)),
    });
  }
  const litter: MapleLitter[] = [];
  for (let i = 0; i < 14; i += 1) {
    const angle = 2 * Math.PI * next();
    const q = 0.25 + 0.75 * next();
    litter.push({ u: 0.5 * q * w * Math.cos(angle), v: 5 * q * Math.sin(angle), size: 2.4 + 1.4 * next(), angle, tone: clamp(a + 0.7 * (next() - 0.5)) });
  }
  const fallers: MapleFaller[] = [];
  for (let i = 0; i < 5; i += 1) {
    fallers.push({
      u: 1.5 * next() - 0.75,
      v: 0.15 + 0.4 * next(),
      period: 4.5 + 3.5 * next(),
      phase: 9 * next(),
      drift: 10 + 16 * next(),
      spin: 2 + 3 * next(),
      tone: clamp(a + 0.6 * (next() - 0.5)),
    });
  }
  return { heat: a, limbs, lobes, leaves, litter, fallers, w, trunk: 0.36 * h, girth: 4.2 + 0.055 * h, sway: 0.8 + 0.5 * next(), phase: 2 * Math.PI * next() };
}

/** Where a falling maple leaf is: its place px, turn, squash and alpha. */
export interface FallerPose {
  x: number;
  y: number;
  angle: number;
  squash: number;
  alpha: number;
  /** whether it lies on the ground */
  landed: boolean;
}

/**
 * A falling leaf at tree clock T (s), leaving from (sx, sy) for the foot line
 * `ground`: it falls for 72% of its cycle, then lies where it landed and fades.
 */
export function fallerPose(f: MapleFaller, T: number, sx: number, sy: number, ground: number, out: FallerPose): FallerPose {
  const a = (((T + f.phase) % f.period) + f.period) % f.period;
  const F = 0.72 * f.period;
  const q = Math.min(1, a / F);
  out.x = sx + 0.6 * f.drift * (1 - 0.5 * q) * Math.sin(2.4 * Math.PI * q + f.phase) + 0.4 * f.drift * q;
  if (a < F) {
    out.y = sy + (ground - sy) * q ** 1.3;
    out.angle = 4 * f.spin * q + f.phase;
    out.squash = Math.max(0.2, Math.abs(Math.cos(3 * f.spin * q + f.phase)));
    out.alpha = clamp(8 * q);
    out.landed = false;
  } else {
    out.y = ground;
    out.angle = 3 * f.phase;
    out.squash = 0.55;
    out.alpha = 1 - (a - F) / (f.period - F);
    out.landed = true;
  }
  return out;
}

export interface Maple extends TreeRecord, MapleParts {}

/** The layout of maples: the tap's heat and every tree's follow the stroke's heat. */
export interface MapleLayout extends TreeLayout<Maple> {
  /** 0 to 1, drawn once for the stroke */
  readonly strokeHeat: number;
}

const placed = (site: { x: number; y: number; h: number; bornAt: number; distance: number }, parts: MapleParts): Maple => ({
  x: site.x,
  y: site.y,
  h: site.h,
  bornAt: site.bornAt,
  distance: site.distance,
  ...parts,
});

/** Maples every 42 + 16p + 8(1 - v) px, at most 22; slow, firm strokes turn them redder. */
export function mapleLayout(stroke: Pick<Stroke, 'points' | 'seed'>): MapleLayout {
  let E = 0;
  return treeLayout(
    stroke,
    'maple',
    (site, next) => placed(site, mapleParts(next, site.h, mapleHeat(E, site.p, site.v, site.j1))),
    (at, next) => {
      const site = tapSite('maple', at);
      return [placed(site, mapleParts(next, site.h, mapleTapHeat(E)))];
    },
    (next) => {
      E = next();
      return { strokeHeat: E };
    },
  );
}

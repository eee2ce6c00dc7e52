import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { phaseOf, tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';

/**
 * A frond: its angle (rad, fanned from left to right over the top), length
 * px, arch and droop (of its length), leaflet pairs, tone 0..2, delay (share
 * of the growth), phase and sway rate.
 */
export interface PalmFrond {
  readonly angle: number;
  readonly length: number;
  readonly arch: number;
  readonly droop: number;
  readonly pairs: number;
  readonly tone: number;
  readonly delay: number;
  readonly phase: number;
  readonly sway: number;
}

/** A coconut at (u, v) px from the crown top; it falls once every `period` s. */
export interface Coconut {
  readonly u: number;
  readonly v: number;
  readonly period: number;
  readonly phase: number;
}

export interface Palm extends TreeRecord {
  /** lean of the trunk, -0.55..0.55 */
  readonly lean: number;
  readonly fronds: readonly PalmFrond[];
  readonly coconuts: readonly Coconut[];
  /** sideways bow of the trunk */
  readonly bend: number;
  /** trunk half-width, px */
  readonly girth: number;
  readonly rings: number;
  readonly tone: number;
}

/** Height over which a palm bears coconuts, px */
const coconutHeight = 60;

function palm(site: TreeSite, lean: number, next: () => number): Palm {
  const h = site.h;
  const count = clamp(Math.round(7 + h / 18), 7, 11);
  const fronds: PalmFrond[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = i / (count - 1);
    const angle = -Math.PI * (0.98 - 0.96 * r) + 0.22 * (next() - 0.5);
    const o = Math.abs(Math.sin(angle));
    const length = h * (0.34 + 0.12 * next()) * (1 - 0.22 * o);
    const arch = 0.12 + 0.1 * next() + 0.12 * o;
    const droop = 0.22 + 0.22 * next() - 0.1 * o;
    const pairs = 12 + Math.floor(4 * next());
    const tone = Math.floor(3 * next());
    const delay = 0.25 * next();
    const phase = phaseOf(next);
    fronds.push({ angle, length, arch, droop, pairs, tone, delay, phase, sway: 0.8 + 0.6 * next() });
  }
  const coconuts: Coconut[] = [];
  if (h > coconutHeight) {
    const n = 3 + Math.floor(3 * next());
    for (let i = 0; i < n; i += 1) {
      const u = 2.6 * (i - 1.5) + 1.6 * (next() - 0.5);
      const v = 2 + 3 * next();
      const period = 14 + 12 * next();
      coconuts.push({ u, v, period, phase: 26 * next() });
    }
  }
  const bend = 0.4 * (next() - 0.5);
  const girth = 2.8 + 0.028 * h;
  const rings = 12 + Math.floor(6 * next());
  const tone = Math.floor(3 * next());
  return { x: site.x, y: site.y, h, lean, fronds, coconuts, bend, girth, rings, tone, sway: 1, phase: phaseOf(next), bornAt: site.bornAt, distance: site.distance };
}

/** The crown's top, px from the foot. */
export function palmTop(t: Pick<Palm, 'h' | 'lean'>): { readonly x: number; readonly y: number } {
  return { x: 0.5 * t.h * Math.sin(t.lean), y: -t.h * (0.9 - 0.12 * Math.abs(t.lean)) };
}

/** Palms every 44 + 20p + 8(1 - v) px, at most 20, leaning with the stroke; a tap plants one with a random lean. */
export function palmLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Palm> {
  return treeLayout(
    stroke,
    'palm',
    (site, next) => palm(site, clamp(0.38 * Math.cos(site.sample.angle) + 0.24 * (site.j1 - 0.5), -0.55, 0.55), next),
    (at, next) => {
      const lean = 0.5 * (next() - 0.5);
      return [palm(tapSite('palm', at), lean, next)];
    },
  );
}

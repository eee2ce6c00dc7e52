import type { Graphics } from 'pixi.js';
import { mixColour } from '../drawing/mixColour';

/** A crown palette: main, dark and light. */
export interface CrownPalette {
  readonly main: number;
  readonly dark: number;
  readonly light: number;
}

export const groundShadow = 0x3f3a30;
export const white = 0xffffff;

/** A soft ground shadow ellipse. */
export function shadow(g: Graphics, x: number, y: number, rx: number, ry: number, alpha = 0.17): void {
  g.ellipse(x, y, rx, ry).fill({ color: groundShadow, alpha });
}

/** A closed polygon through flat x, y pairs. */
export function polygon(g: Graphics, points: readonly number[]): Graphics {
  return g.poly(points as number[], true);
}

/**
 * A tapering trunk from ±foot at (0, 0) to ±top at (topShift, -height):
 * filled bark, outlined in shade, its right part shaded and a highlight on the left.
 */
export function taperedTrunk(
  g: Graphics,
  o: { foot: number; top: number; height: number; topShift?: number; bark: number; shade: number; outline?: number; rightAlpha?: number; highlight?: boolean },
): void {
  const t = o.topShift ?? 0;
  polygon(g, [-o.foot, 0, o.foot, 0, t + o.top, -o.height, t - o.top, -o.height])
    .fill(o.bark)
    .stroke({ color: o.shade, width: o.outline ?? 0.8, alpha: 0.5, join: 'round' });
  polygon(g, [0.2 * o.foot, 0, o.foot, 0, t + o.top, -o.height, t + 0.2 * o.top, -o.height]).fill({ color: o.shade, alpha: o.rightAlpha ?? 0.35 });
  if (o.highlight !== false) {
    g.moveTo(-0.55 * o.foot, -2)
      .lineTo(t - 0.5 * o.top, -0.9 * o.height)
      .stroke({ color: mixColour(o.bark, 0xfff0d8, 0.5), width: 1, alpha: 0.5, cap: 'round' });
  }
}

/** One lobe of a lobed crown: a ring of discs in a darker mix, a centre disc and a highlight up and to the left. */
export function lobe(
  g: Graphics,
  o: {
    x: number;
    y: number;
    c: number;
    discs: number;
    /** angle of the first ring disc, rad */
    turn: number;
    /** ring offset across and down, of c */
    offset: readonly [number, number];
    ringRadius: number;
    ring: number;
    centreRadius: number;
    centre: number;
    highlightRadius: number;
    highlightAt: readonly [number, number];
    highlight: number;
    highlightAlpha: number;
    spark?: { radius: number; at: readonly [number, number]; colour: number; alpha: number };
  },
): void {
  const c = o.c;
  for (let m = 0; m < o.discs; m += 1) {
    const a = (2 * Math.PI * m) / o.discs + o.turn;
    g.circle(o.x + o.offset[0] * c * Math.cos(a), o.y + o.offset[1] * c * Math.sin(a), o.ringRadius * c);
  }
  g.fill(o.ring);
  g.circle(o.x, o.y, o.centreRadius * c).fill(o.centre);
  g.circle(o.x + o.highlightAt[0] * c, o.y + o.highlightAt[1] * c, o.highlightRadius * c).fill({ color: o.highlight, alpha: o.highlightAlpha });
  if (o.spark) g.circle(o.x + o.spark.at[0] * c, o.y + o.spark.at[1] * c, o.spark.radius * c).fill({ color: o.spark.colour, alpha: o.spark.alpha });
}

/** The lobes of a crown from the top down (decreasing v), so lower lobes overlap upper ones. */
export function topDown<L extends { readonly v: number }>(lobes: readonly L[]): L[] {
  return [...lobes].sort((a, b) => b.v - a.v);
}

/** t mod m, never negative. */
export function wrap(t: number, m: number): number {
  return ((t % m) + m) % m;
}

/** Flat x, y pairs in reverse pair order. */
export function pairsReversed(points: readonly number[]): number[] {
  const out: number[] = [];
  for (let i = points.length - 2; i >= 0; i -= 2) out.push(points[i]!, points[i + 1]!);
  return out;
}

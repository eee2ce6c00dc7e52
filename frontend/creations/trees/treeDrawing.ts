import type { Graphics } from 'pixi.js';
import { mixColour } from '../contract/mixColour';

/** The colour at k (0 to 1) along a ramp of stops, mixed linearly between neighbours. */
export function rampColour(stops: readonly number[], k: number): number {
  const at = Math.min(1, Math.max(0, k)) * (stops.length - 1);
  const i = Math.min(stops.length - 2, Math.floor(at));
  return mixColour(stops[i]!, stops[i + 1]!, at - i);
}

/** A filled ellipse of radii rx, ry at (x, y) turned by `angle`, as a 12-point polygon. */
export function turnedEllipse(g: Graphics, x: number, y: number, rx: number, ry: number, angle: number): Graphics {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const pts: number[] = [];
  for (let k = 0; k < 12; k += 1) {
    const a = (k / 12) * 2 * Math.PI;
    const ex = rx * Math.cos(a);
    const ey = ry * Math.sin(a);
    pts.push(x + ex * c - ey * s, y + ex * s + ey * c);
  }
  return g.poly(pts, true);
}

/** The shadow a tree casts at its foot. */
export function groundShadow(g: Graphics, x: number, y: number, rx: number, ry: number, alpha: number): void {
  g.ellipse(x, y, rx, ry).fill({ color: 0x3f3a30, alpha });
}

export interface TrunkStyle {
  /** half-width at the foot and the top, px */
  readonly foot: number;
  readonly top: number;
  /** height px (drawn upward from the foot at 0, 0) */
  readonly height: number;
  /** px the top stands right of the foot */
  readonly topShift?: number;
  readonly bark: number;
  readonly shade: number;
  readonly outlineAlpha: number;
  /** alpha of the shaded right part */
  readonly shadeAlpha: number;
  /** a light line up the left side, in this colour */
  readonly highlight?: number;
}

/** A tapering trunk: filled bark, outlined in shade, its right part shaded, a light line on the left. */
export function taperedTrunk(g: Graphics, t: TrunkStyle): void {
  const dx = t.topShift ?? 0;
  const h = t.height;
  g.poly([-t.foot, 0, -t.top + dx, -h, t.top + dx, -h, t.foot, 0], true)
    .fill(t.bark)
    .stroke({ color: t.shade, width: 1, alpha: t.outlineAlpha, join: 'round' });
  g.poly([0.22 * t.foot, 0, 0.22 * t.top + dx, -h, t.top + dx, -h, t.foot, 0], true).fill({ color: t.shade, alpha: t.shadeAlpha });
  if (t.highlight !== undefined) {
    g.moveTo(-0.55 * t.foot, -3)
      .lineTo(-0.5 * t.top + 0.85 * dx, -0.85 * h)
      .stroke({ color: t.highlight, width: 1.1, alpha: 0.5, cap: 'round' });
  }
}

export interface LobeColours {
  /** the ring of discs */
  readonly ring: number;
  /** the centre disc */
  readonly centre: number;
  readonly light: number;
  readonly lightAlpha: number;
}

/**
 * A crown lobe of radius c at (x, y): six overlapping discs in a ring, a
 * larger centre disc and a highlight up and to the left.
 */
export function crownLobe(g: Graphics, x: number, y: number, c: number, u: number, colours: LobeColours): void {
  for (let m = 0; m < 6; m += 1) {
    const a = 1.047 * m + 3 * u;
    g.circle(x + 0.55 * c * Math.cos(a), y + 0.42 * c * Math.sin(a), 0.55 * c);
  }
  g.fill(colours.ring);
  g.circle(x, y, 0.85 * c).fill(colours.centre);
  g.circle(x - 0.22 * c, y - 0.28 * c, 0.52 * c).fill({ color: colours.light, alpha: colours.lightAlpha });
}

/** A limb of direction `angle` from straight up, length R and bend, as a quadratic from (0, 2); returns its end. */
export function crownLimb(g: Graphics, angle: number, R: number, bend: number, widths: readonly { readonly colour: number; readonly width: number }[]): { x: number; y: number } {
  const dx = Math.sin(angle);
  const dy = -Math.cos(angle);
  const ex = R * dx + 0.4 * bend * R * -dy;
  const ey = R * dy + 0.4 * bend * R * dx;
  const cx = 0.5 * ex + 5 * bend * -dy;
  const cy = 0.5 * ey + 5 * bend * dx;
  for (const w of widths) g.moveTo(0, 2).quadraticCurveTo(cx, cy, ex, ey).stroke({ color: w.colour, width: w.width, cap: 'round' });
  return { x: ex, y: ey };
}

/** The crown place of a lobe at (u, v): px from the trunk's top for crown height H and half-width D. */
export function lobePlace(u: number, v: number, D: number, H: number): { x: number; y: number } {
  return { x: u * D, y: -(0.95 * v * H - 0.06 * H) };
}

/** Indices of items sorted by decreasing height fraction v: the top is painted first. */
export function topFirst(items: readonly { readonly v: number }[]): number[] {
  return items.map((_, i) => i).sort((a, b) => items[b]!.v - items[a]!.v);
}

import type { Graphics, GraphicsContext } from 'pixi.js';
import { mixColour } from '../drawing/mixColour';
import { lobe } from './treePaint';

/** The colour at k (0 to 1) along a ramp of stops, mixed linearly between neighbours. */
export function rampColour(stops: readonly number[], k: number): number {
  const at = Math.min(1, Math.max(0, k)) * (stops.length - 1);
  const i = Math.min(stops.length - 2, Math.floor(at));
  return mixColour(stops[i]!, stops[i + 1]!, at - i);
}

/** A filled ellipse of radii rx, ry at (x, y) turned by `angle`, as a 12-point polygon. */
export function turnedEllipse<G extends Graphics | GraphicsContext>(g: G, x: number, y: number, rx: number, ry: number, angle: number): G {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const pts: number[] = [];
  for (let k = 0; k < 12; k += 1) {
    const a = (k / 12) * 2 * Math.PI;
    const ex = rx * Math.cos(a);
    const ey = ry * Math.sin(a);
    pts.push(x + ex * c - ey * s, y + ex * s + ey * c);
  }
  g.poly(pts, true);
  return g;
}

/** A lobe of the lobed crown in oak style: six ring discs, a centre and a highlight. */
export function crownLobe(g: Graphics, x: number, y: number, c: number, u: number, colours: { ring: number; centre: number; light: number; lightAlpha: number }): void {
  lobe(g, {
    x,
    y,
    c,
    discs: 6,
    turn: 3 * u,
    offset: [0.55, 0.42],
    ringRadius: 0.55,
    ring: colours.ring,
    centreRadius: 0.85,
    centre: colours.centre,
    highlightRadius: 0.52,
    highlightAt: [-0.22, -0.28],
    highlight: colours.light,
    highlightAlpha: colours.lightAlpha,
  });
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

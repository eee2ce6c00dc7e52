import { mixColour } from '../../drawing/mixColour';
import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const yarnColours = [0xe0654a, 0x2fa6a0, 0xe0a82e, 0x9a74d0, 0x5a8ee0] as const;
/** Points along a loose tail. */
const tailSteps = 10;

/** The stroke's yarn colour, picked by its seed. */
export function yarnColour(c: InkContext): number {
  return yarnColours[Math.min(yarnColours.length - 1, Math.floor(yarnColours.length * c.rand(77)))]!;
}

/** A loose tail from dot d pointing `way` (1 along the tangent, -1 against it), wiggling. */
function tail(c: InkContext, d: TraceDot, way: number, phase: number, width: number, colour: number): void {
  const length = 2.4 * c.w;
  const tx = d.tx * way;
  const ty = d.ty * way;
  c.g.moveTo(d.x, d.y);
  for (let j = 1; j <= tailSteps; j += 1) {
    const u = j / tailSteps;
    const side = 0.4 * c.w * u * Math.sin(2.6 * c.time + 3 * u + phase);
    c.g.lineTo(d.x + tx * length * u - ty * side, d.y + ty * length * u + tx * side);
  }
  c.g.stroke({ width, color: colour, cap: 'round', join: 'round' });
}

/** Yarn: a twisted strand in one of five colours, with stitches and stray fibres. */
export const yarnInk: InkStyle = {
  colour: yarnColours[0],
  moving: false,
  ink(c) {
    const g = c.ink;
    const yarn = yarnColour(c);
    const w = c.w;
    path(g, c.trace, w * 1.3, mixColour(yarn, 0x000000, 0.35));
    path(g, c.trace, w, yarn);
    let stitches = 0;
    c.each(cappedSpacing(c.trace, 5, 500), (d) => {
      const ax = d.tx * 0.28 * w;
      const ay = d.ty * 0.28 * w;
      const bx = d.nx * 0.42 * w;
      const by = d.ny * 0.42 * w;
      g.moveTo(d.x - ax + bx, d.y - ay + by).lineTo(d.x + ax - bx, d.y + ay - by);
      stitches += 1;
    });
    if (stitches > 0) g.stroke({ width: Math.max(0.8, 0.13 * w), color: mixColour(yarn, 0x000000, 0.25), alpha: 0.65, cap: 'round' });
    let fibres = 0;
    c.each(cappedSpacing(c.trace, 4, 500), (d, n) => {
      if (c.rand(n, 3) >= 0.35) return;
      const side = c.rand(n, 4) < 0.5 ? -1 : 1;
      const x = d.x + d.nx * side * 0.45 * w;
      const y = d.y + d.ny * side * 0.45 * w;
      const tilt = (c.rand(n, 5) - 0.5) * 1.4;
      const length = w * (0.25 + 0.4 * c.rand(n, 6));
      const ox = d.nx * side;
      const oy = d.ny * side;
      const dx = ox * Math.cos(tilt) - oy * Math.sin(tilt);
      const dy = ox * Math.sin(tilt) + oy * Math.cos(tilt);
      g.moveTo(x, y).lineTo(x + dx * length, y + dy * length);
      fibres += 1;
    });
    if (fibres > 0) g.stroke({ width: Math.max(0.6, 0.07 * w), color: mixColour(yarn, 0xffffff, 0.35), alpha: 0.8, cap: 'round' });
  },
  fx(c) {
    const dots = c.trace.dots;
    if (dots.length === 0) return;
    const yarn = yarnColour(c);
    const edge = mixColour(yarn, 0x000000, 0.35);
    const first = dots[0]!;
    const last = dots[dots.length - 1]!;
    tail(c, first, -1, 0, 0.55 * c.w, edge);
    tail(c, first, -1, 0, 0.4 * c.w, yarn);
    tail(c, last, 1, 1.7, 0.55 * c.w, edge);
    tail(c, last, 1, 1.7, 0.4 * c.w, yarn);
    const fuzz = mixColour(yarn, 0xffffff, 0.5);
    c.each(cappedSpacing(c.trace, 30, 60), (d, n) => {
      const u = 0.12 * c.time + c.rand(n, 8);
      const q = u - Math.floor(u);
      const size = c.w * (0.22 + 0.12 * c.rand(n, 9));
      c.fx.put('dot', d.x + 4 * Math.sin(4 * q + n), d.y - 6 - 28 * q, size, size, 0.6 * Math.sin(Math.PI * q), fuzz);
    });
  },
};

import type { Graphics } from 'pixi.js';
import { smoothstep } from '../../drawing/easing';
import type { InkContext, InkStyle } from '../InkStyle';
import { freshMarks, path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

export const petalColours = [0xf4a8c0, 0xf8c4d4, 0xee88aa, 0xffd8e2] as const;
/** Points on each side of a painted petal (14 round it). */
const petalSide = 7;
const blossomOpenMs = 1000;
const blossomEveryPx = 26;
const fallPx = 80;

/** A pointed petal from (x, y) along `angle`, `long` px long and `wide` px wide, with a white vein. */
function petal(g: Graphics, x: number, y: number, angle: number, long: number, wide: number, colour: number): void {
  const ux = Math.cos(angle);
  const uy = Math.sin(angle);
  const points: number[] = [];
  for (let j = 0; j < petalSide * 2; j += 1) {
    const side = j < petalSide ? 1 : -1;
    const t = j < petalSide ? j / (petalSide - 1) : 1 - (j - petalSide) / (petalSide - 1);
    const half = (wide / 2) * Math.sin(Math.PI * t) ** 0.8 * side;
    points.push(x + ux * long * t - uy * half, y + uy * long * t + ux * half);
  }
  g.poly(points).fill({ color: colour });
  g.moveTo(x + ux * long * 0.1, y + uy * long * 0.1)
    .lineTo(x + ux * long * 0.78, y + uy * long * 0.78)
    .stroke({ width: Math.max(0.6, 0.035 * long), color: 0xffffff, alpha: 0.6 });
}

/** Petals: a thin stem set with petals on alternate sides, blossoms opening and petals falling. */
export const petalsInk: InkStyle = {
  colour: 0xf09ab8,
  moving: false,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    path(ink, trace, 0.3 * w, 0x4e8a4a);
    c.each(0.9 * w, (d, n) => {
      const side = n % 2 === 0 ? 1 : -1;
      const angle = Math.atan2(d.ty, d.tx) + 0.75 * side;
      petal(ink, d.x, d.y, angle, 2.4 * w, 0.75 * w, petalColours[Math.floor(c.rand(n, 1) * 4) % 4]!);
    });
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time } = c;
    // blossoms at every third place, opening as their dot ages
    c.each(cappedSpacing(trace, blossomEveryPx, 30), (d, n) => {
      if (n % 3 !== 0) return;
      const open = smoothstep(c.age(d) / blossomOpenMs);
      if (open <= 0) return;
      const turn = 2 * Math.PI * c.rand(n, 2);
      for (let j = 0; j < 5; j += 1) {
        const a = turn + (2 * Math.PI * j) / 5;
        const reach = 0.7 * w * open;
        fx.put('petal', d.x + Math.sin(a) * reach, d.y - Math.cos(a) * reach, 1.15 * w * open, 1.7 * w * open, 0.95, j % 2 ? 0xffd8e2 : 0xf8c4d4, a);
      }
      fx.put('dot', d.x, d.y, 0.7 * w * open, 0.7 * w * open, 1, 0xf6c447);
    });
    // petals falling, fluttering and drifting down over 6 to 10 s
    c.each(cappedSpacing(trace, 30, 20), (d, n) => {
      const cycle = 6 + 4 * c.rand(n, 5);
      const q = (time / cycle + c.rand(n, 6)) % 1;
      const flutter = Math.sin(3.1 * time + 1.7 * n);
      const x = d.x + 12 * Math.sin(2 * Math.PI * 2 * q + n) + 16 * q;
      const y = d.y + fallPx * q;
      const alpha = 0.85 * Math.min(1, 5 * q, 5 * (1 - q));
      fx.put('petal', x, y, 0.8 * w * (0.45 + 0.55 * Math.abs(flutter)), 1.1 * w, alpha, petalColours[n % 4]!, 1.2 * flutter + n);
    });
    // fresh dots shed petals
    freshMarks(c, cappedSpacing(trace, 9, 40), 700, (d, f, n) => {
      const x = d.x + 8 * f * (c.rand(n, 7) - 0.5);
      fx.put('petal', x, d.y + 22 * f, 0.8 * w, 1.1 * w, 0.9 * (1 - f), petalColours[(n + 1) % 4]!, 4 * f + n);
    });
  },
};

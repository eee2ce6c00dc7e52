import type { InkContext, InkStyle } from '../InkStyle';
import { freshMarks, path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

/** How full the cloud is at a world time, 0.45 to 1; each stroke breathes at its own phase. */
export function cloudBreath(time: number, seed: number): number {
  return 0.45 + 0.55 * (0.5 + 0.5 * Math.sin(0.7 * time + (seed % 7)));
}

/** Cloud: soft grey-blue paths that breathe, with mist drifting up and puffs where it is fresh. */
export const cloudInk: InkStyle = {
  colour: 0x93a8c8,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    const b = cloudBreath(c.time, c.seed);
    path(ink, trace, 4.2 * w, 0x7f96bc, 0.16 * b);
    path(ink, trace, 3 * w, 0x7f96bc, 0.26 * b);
    path(ink, trace, 2 * w, 0x657fa8, 0.5 * b);
    path(ink, trace, 0.9 * w, 0xf6f9ff, 0.5 + 0.45 * b);
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time } = c;
    c.each(cappedSpacing(trace, 9, 70), (d, n) => {
      const q = (0.16 * time + c.rand(n, 1)) % 1;
      const size = w * (2.2 + 1.6 * c.rand(n, 2)) * (1 + 0.6 * q);
      const x = d.x + 6 * Math.sin(0.8 * time + n);
      fx.put('glow', x, d.y - 4 - 26 * q, size, size * 0.8, 0.32 * Math.sin(Math.PI * q), 0xb4c6e2);
    });
    c.each(cappedSpacing(trace, 22, 40), (d, n) => {
      const q = (0.3 * time + c.rand(n, 3)) % 1;
      fx.put('dot', d.x + 4 * Math.sin(3 * q + n), d.y - 6 - 40 * q, 0.3 * w, 0.3 * w, 0.6 * Math.sin(Math.PI * q), 0xf6f9ff, 0, true);
    });
    freshMarks(c, cappedSpacing(trace, 6, 80), 900, (d, f) => {
      const size = w * (2 + 3 * f);
      fx.put('glow', d.x, d.y - 6 * f, size, size, 0.5 * (1 - f), 0xc2d2ea);
    });
  },
};

import { clamp } from '../../../model/clamp';
import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { freshMarks, hsl, path, ribbon } from '../inkDrawing';

/** Hue at a dot, degrees: bands from green to blue flowing slowly along the letter. */
const hueAt = (dot: TraceDot, time: number): number => 150 + 85 * (0.5 + 0.5 * Math.sin(0.02 * dot.s - 0.5 * time));

/** A broad nib: thick where the stroke runs down, hairline where it runs up or sideways. */
const nib = (dot: TraceDot, k: number): number => k * (0.3 + 1.15 * Math.max(0, dot.ty) ** 0.8);

/** Ribbons of northern light with rising curtains and stars. */
export const auroraInk: InkStyle = {
  colour: 0x45c9a4,
  moving: true,
  ink(c: InkContext): void {
    const { w, time } = c;
    ribbon(
      c.ink,
      c.trace,
      (d) => nib(d, 1.6 * w),
      (d) => hsl(hueAt(d, time), 0.7, 0.34),
    );
    ribbon(
      c.ink,
      c.trace,
      (d) => nib(d, 0.8 * w),
      (d) => hsl(hueAt(d, time), 0.85, 0.74),
    );
    path(c.ink, c.trace, 0.22 * w, 0xffffff, 0.55);
  },
  fx(c: InkContext): void {
    const { w, time, burst } = c;
    c.each(9, (dot, n) => {
      const height = (34 + 40 * c.rand(n)) * (1 + 0.8 * burst + 0.7 * clamp(1 - c.age(dot) / 900));
      const sway = 6 * Math.sin(0.9 * time + 0.55 * n);
      const alpha = 0.2 + 0.1 * Math.sin(1.2 * time + 0.8 * n) + 0.15 * burst;
      c.fx.put('glow', dot.x + sway / 2, dot.y - height / 2, 2.6 * w, height, alpha, hsl(hueAt(dot, time), 0.85, 0.6), 0.006 * sway);
    });
    c.each(30, (dot, n) => {
      const q = (((0.12 * time + c.rand(n, 1)) % 1) + 1) % 1;
      const size = w * (0.9 + c.rand(n, 2));
      c.fx.put('star', dot.x + 8 * Math.sin(5 * q + n), dot.y - 8 - 46 * q, size, size, 0.8 * Math.sin(Math.PI * q), hsl(hueAt(dot, time) + 30, 0.8, 0.8), 0, true);
    });
    freshMarks(c, 6, 700, (dot, f) => {
      c.fx.put('glow', dot.x, dot.y - 14 * f, 3.4 * w, 3.4 * w, 0.45 * (1 - f), hsl(hueAt(dot, time), 0.9, 0.7), 0, true);
    });
  },
};

import type { InkStyle, TraceDot } from '../InkStyle';
import { path, ribbon, tracePolylines } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

/** The broad nib is held at this angle, rad. */
const nibAngle = 0.75;
const gold = 0xf0c850;

/** The stroke's width under a broad nib of width `nib`: thick across the nib, hairline along it. */
export function nibWidth(d: TraceDot, nib: number): number {
  return nib * (0.2 + 1.35 * Math.abs(Math.sin(Math.atan2(d.ty, d.tx) - nibAngle)));
}

/** Broad-nib ink with a pale outline, diamond serifs and a flickering gold hairline; warm glows and motes. */
export const calligraphyInk: InkStyle = {
  colour: 0x8a5ac8,
  moving: true,
  ink(c) {
    const { ink, trace, w, time } = c;
    const nib = 1.3 * w;
    const outline = Math.max(2.5, 0.3 * w);
    ribbon(
      ink,
      trace,
      (d) => nibWidth(d, nib) + outline,
      () => 0xb49aec,
    );
    ribbon(
      ink,
      trace,
      (d) => nibWidth(d, nib),
      () => 0x1c0e34,
    );
    ribbon(
      ink,
      trace,
      (d) => nibWidth(d, 0.5 * w),
      () => 0x4e2c82,
    );
    const along = 0.62 * w;
    const across = 0.36 * w;
    const ax = Math.cos(nibAngle);
    const ay = Math.sin(nibAngle);
    const ends: TraceDot[] = [];
    for (const line of tracePolylines(trace)) {
      ends.push(line[0]!);
      if (line.length > 1) ends.push(line[line.length - 1]!);
    }
    for (const e of ends)
      ink.poly([e.x + ax * along, e.y + ay * along, e.x - ay * across, e.y + ax * across, e.x - ax * along, e.y - ay * along, e.x + ay * across, e.y - ax * across]);
    ink.fill({ color: 0x24123e, alpha: 1 });
    for (const e of ends) ink.circle(e.x, e.y, 0.17 * w);
    ink.fill({ color: gold, alpha: 1 });
    path(ink, trace, Math.max(1, 0.1 * w), gold, 0.45 + 0.25 * Math.sin(8.7 * time) + 0.12 * Math.sin(21 * time + 0.7));
  },
  fx(c) {
    const { fx, w, time, burst } = c;
    c.each(cappedSpacing(c.trace, 30, 50), (dot, n) => {
      const size = 2.4 * w;
      fx.put('glow', dot.x, dot.y, size, size, 0.1 + 0.07 * Math.sin(7.3 * time + 2.1 * n) + 0.05 * Math.sin(17 * time + n), 0xffb04a, 0, true);
    });
    c.each(cappedSpacing(c.trace, 26, 50), (dot, n) => {
      const rise = time / (3 + 2 * c.rand(n, 1)) + c.rand(n, 2);
      const q = rise - Math.floor(rise);
      const size = 0.28 * w;
      fx.put('dot', dot.x + 5 * Math.sin(4 * q + n), dot.y - 36 * q, size, size, 0.75 * Math.sin(Math.PI * q), 0xf4d68a, 0, true);
    });
    if (burst > 0.004) {
      c.each(cappedSpacing(c.trace, 16, 60), (dot) => {
        const size = 3.2 * w;
        fx.put('glow', dot.x, dot.y, size, size, 0.5 * burst, 0xb48aff, 0, true);
      });
    }
  },
};

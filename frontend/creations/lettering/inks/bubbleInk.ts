import type { InkContext, InkStyle } from '../InkStyle';
import { freshMarks, hsl, offsetPath, path, tracePolylines } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const outlineColour = 0x4d8fd0;
const outlinePx = 2.6;
/** The highest a bubble rises above its dot before it bursts, px. */
const riseMaxPx = 80;
/** The share of a bubble's cycle spent as an expanding ring. */
const burstShare = 0.1;
/** Fresh dots blow bubbles for this long, ms. */
const freshMs = 700;

/** A hollow letter of soap film: two outlines, round ends, a highlight and rainbow dots; bubbles rise off it. */
export const bubbleInk: InkStyle = {
  colour: 0x7ec8e8,
  moving: true,
  ink(c) {
    const { ink, trace, w, time } = c;
    path(ink, trace, 1.9 * w, 0xdff4ff, 0.38);
    path(ink, trace, 1.05 * w, 0xffe3f6, 0.2);
    const edge = 0.95 * w;
    offsetPath(ink, trace, outlinePx, outlineColour, () => edge);
    offsetPath(ink, trace, outlinePx, outlineColour, () => -edge);
    for (const line of tracePolylines(trace)) {
      const first = line[0]!;
      const last = line[line.length - 1]!;
      ink.circle(first.x, first.y, edge);
      if (last !== first) ink.circle(last.x, last.y, edge);
    }
    ink.stroke({ width: outlinePx, color: outlineColour, alpha: 1 });
    offsetPath(ink, trace, 0.3 * w, 0xffffff, () => -0.48 * w, 0.85);
    c.each(40, (dot, n) => {
      ink.circle(dot.x, dot.y, 0.24 * w).fill({ color: hsl(190 + 120 * Math.sin(n + 0.4 * time), 0.8, 0.75), alpha: 1 });
    });
  },
  fx(c) {
    risingBubbles(c);
    freshMarks(c, cappedSpacing(c.trace, 6, 40), freshMs, (dot, f, n) => {
      const size = c.w * (0.45 + 0.9 * f);
      const drift = (c.rand(n, 6) - 0.5) * 14 * f;
      c.fx.put('bubble', dot.x + drift, dot.y - 26 * f, size, size, 0.75 * (1 - f), 0xe8f6ff);
    });
  },
};

/** Bubbles rise from every 22 px over a 5 to 9 s cycle and burst as an expanding ring at its end. */
function risingBubbles(c: InkContext): void {
  const { fx, w, time } = c;
  c.each(cappedSpacing(c.trace, 22, 45), (dot, n) => {
    const periodS = 5 + 4 * c.rand(n, 1);
    const q = time / periodS + c.rand(n, 2);
    const cycle = q - Math.floor(q);
    const rise = riseMaxPx * (0.55 + 0.45 * c.rand(n, 3));
    const size = w * (0.7 + 0.8 * c.rand(n, 4));
    if (cycle < 1 - burstShare) {
      const k = cycle / (1 - burstShare);
      fx.put('bubble', dot.x, dot.y - rise * k, size, size, 0.8 * Math.min(1, k * 6), 0xdff4ff);
    } else {
      const k = (cycle - (1 - burstShare)) / burstShare;
      const ring = size * (1 + 1.4 * k);
      fx.put('ring', dot.x, dot.y - rise, ring, ring, 0.65 * (1 - k), 0xdff4ff, 0, true);
    }
  });
}

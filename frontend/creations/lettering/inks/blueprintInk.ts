import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const lineColour = 0x4ab4f0;
const tickColour = 0x9be3ff;
const litColour = 0xbff0ff;
const barColour = 0xcff4ff;
/** The scan line's speed, letter widths per second, over a sweep 1.2 letter widths wide. */
const scanWidthsPerS = 0.3;
const sweepWidths = 1.2;
/** The scan line's speed is reckoned on a letter at least this wide, px. */
const narrowestPx = 24;

/** A ring pulsing out from a dot, `phase` of a cycle behind. */
function pulseRing(c: InkContext, d: TraceDot, phase: number): void {
  const v = 0.8 * c.time + phase;
  const q = v - Math.floor(v);
  const size = c.w * (1.2 + 2.6 * q);
  c.fx.put('ring', d.x, d.y, size, size, 0.7 * (1 - q), tickColour, 0, true);
}

/** Blueprint: a dark drafting line with a pale core and cross ticks; a scan line sweeps across. */
export const blueprintInk: InkStyle = {
  colour: lineColour,
  moving: false,
  ink(c) {
    const g = c.ink;
    path(g, c.trace, c.w * 2.6, lineColour, 0.16);
    path(g, c.trace, c.w, 0x0e2a5a);
    path(g, c.trace, Math.max(0.8, c.w * 0.28), 0xdaf8ff);
    const half = 0.75 * c.w;
    let ticks = 0;
    c.each(cappedSpacing(c.trace, 10, 400), (d) => {
      g.moveTo(d.x - d.nx * half, d.y - d.ny * half).lineTo(d.x + d.nx * half, d.y + d.ny * half);
      ticks += 1;
    });
    if (ticks > 0) g.stroke({ width: Math.max(1, c.w * 0.1), color: tickColour, alpha: 0.85 });
  },
  fx(c) {
    const { cx, cy, h } = c.letter;
    const width = Math.max(c.letter.w, narrowestPx);
    const u = (c.time * scanWidthsPerS) / sweepWidths;
    const x = cx - (width * sweepWidths) / 2 + width * sweepWidths * (u - Math.floor(u));
    const reach = 0.6 * c.w + 6;
    c.each(cappedSpacing(c.trace, 5, 400), (d) => {
      const k = 1 - Math.abs(d.x - x) / reach;
      if (k <= 0) return;
      c.fx.put('glow', d.x, d.y, c.w * 2.4, c.w * 2.4, 0.6 * k, litColour, 0, true);
    });
    if (c.lead) {
      const over = 0.12 * Math.max(h, narrowestPx);
      const top = cy - h / 2 - over;
      const bottom = cy + h / 2 + over;
      c.g
        .moveTo(x, top)
        .lineTo(x, bottom)
        .stroke({ width: c.w * 1.2, color: lineColour, alpha: 0.22 });
      c.g
        .moveTo(x, top)
        .lineTo(x, bottom)
        .stroke({ width: Math.max(1.2, c.w * 0.16), color: barColour, alpha: 0.85 });
    }
    const dots = c.trace.dots;
    if (dots.length > 0) pulseRing(c, dots[0]!, 0);
    if (dots.length > 1) pulseRing(c, dots[dots.length - 1]!, 0.5);
  },
};

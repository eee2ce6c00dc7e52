import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { freshMarks, offsetPath, path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';
import { sparseTrace } from './sparseTrace';

const deepColour = 0x15518f;
const waterColour = 0x2a86d8;
const waveColour = 0xa6e4ff;
const ringColour = 0x7fc6f2;
const bubbleColour = 0xcdf0ff;
/** The second wave line runs this far behind the first, rad. */
const waveLag = 2.4;
/** Sparkles show where a wave's crest is above this. */
const crestOver = 0.93;
const dropMs = 600;
/** The lines, repainted every frame, are drawn through dots this far apart, px. */
const linePx = 6;

/** The first wave line's phase at a dot: it travels along the letter. */
function wave(c: InkContext, d: TraceDot): number {
  return 0.09 * d.s - 3 * c.time;
}

/** Water: a blue stream with two travelling wave lines, ripples, bubbles and splashes. */
export const waterInk: InkStyle = {
  colour: waterColour,
  moving: true,
  ink(c) {
    const amp = 0.28 * c.w;
    const lines = sparseTrace(c.memo, c.trace, linePx);
    path(c.ink, lines, c.w * 1.45, deepColour);
    path(c.ink, lines, c.w, waterColour);
    offsetPath(c.ink, lines, Math.max(0.8, c.w * 0.2), waveColour, (d) => amp * Math.sin(wave(c, d)), 0.9);
    offsetPath(c.ink, lines, Math.max(0.6, c.w * 0.13), 0xffffff, (d) => amp * Math.sin(wave(c, d) - waveLag), 0.75);
  },
  fx(c) {
    const w = c.w;
    c.each(cappedSpacing(c.trace, 16, 60), (d, n) => {
      if (c.rand(n, 1) >= 0.4) return;
      const periodS = 2.2 + 1.4 * c.rand(n, 2);
      const u = c.time / periodS + c.rand(n, 3);
      const q = u - Math.floor(u);
      const size = w * (1.2 + 4.2 * q);
      c.fx.put('ring', d.x, d.y, size, size * 0.55, 0.55 * (1 - q) ** 1.5, ringColour);
    });
    c.each(cappedSpacing(c.trace, 6, 160), (d) => {
      const crest = Math.sin(wave(c, d));
      if (crest <= crestOver) return;
      const k = (crest - crestOver) / (1 - crestOver);
      const at = 0.28 * w * crest;
      c.fx.put('star', d.x + d.nx * at, d.y + d.ny * at, w * (0.6 + 0.6 * k), w * (0.6 + 0.6 * k), 0.9 * k, 0xffffff, 0, true);
    });
    c.each(cappedSpacing(c.trace, 26, 40), (d, n) => {
      const u = 0.22 * c.time + c.rand(n, 4);
      const q = u - Math.floor(u);
      const size = w * (0.45 + 0.35 * c.rand(n, 5));
      c.fx.put('bubble', d.x + 3 * Math.sin(6 * q + n), d.y - 4 - 34 * q, size, size, 0.75 * Math.sin(Math.PI * q), bubbleColour, 0, true);
    });
    freshMarks(c, cappedSpacing(c.trace, 7, 25), dropMs, (d, f, n) => {
      // one drop a mark, flung to a side and falling back
      const side = c.rand(n, 6) < 0.5 ? -1 : 1;
      const fling = 0.6 + 0.8 * c.rand(n, 7);
      const out = side * (2 + 13 * fling * f);
      const x = d.x + d.nx * out;
      const y = d.y + d.ny * out - 18 * fling * f + 26 * f * f;
      c.fx.put('drop', x, y, w * 0.45, w * 0.6, 0.8 * (1 - f), side < 0 ? bubbleColour : waveColour);
    });
  },
};

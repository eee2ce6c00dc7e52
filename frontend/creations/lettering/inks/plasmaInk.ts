import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { glowPath, jaggedLine, path } from '../inkDrawing';
import { cappedSpacing, smoothedTrace } from './tracePlaces';

/** The core flickers this many times a second. */
const flickerPerS = 24;
/** Bolts are chosen afresh this many times a second. */
const boltsPerS = 9;
const boltEveryPx = 22;
/** The live head throws new bolts this often, ms. */
const headBoltMs = 55;
/** The lead stroke flashes once a cycle, for a share of it. */
const flashCycleS = 3.2;
const flashShare = 0.14;

/** The core's alpha at a world time: 0.8 to 1, chosen afresh 24 times a second. */
export function plasmaCoreAlpha(c: InkContext): number {
  return 0.8 + 0.2 * c.rand(Math.floor(c.time * flickerPerS), 500);
}

/** How bright the lead stroke's flash is at a world time, 0 outside the flash. */
export function plasmaFlash(time: number): number {
  const k = (((time / flashCycleS) % 1) + 1) % 1;
  return k < flashShare ? Math.sin((Math.PI * k) / flashShare) : 0;
}

function bolt(c: InkContext, x0: number, y0: number, x1: number, y1: number, hash: (i: number) => number, scale = 1): void {
  const jitter = 0.22 * Math.hypot(x1 - x0, y1 - y0);
  jaggedLine(c.g, x0, y0, x1, y1, 3.2 * scale, 0x9a7cf0, 0.55, jitter, hash);
  jaggedLine(c.g, x0, y0, x1, y1, 1.4 * scale, 0xf4efff, 0.95, jitter, hash);
}

/** Plasma: a violet glowing line that throws lightning to itself and the air around it. */
export const plasmaInk: InkStyle = {
  colour: 0x9a7cf0,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    glowPath(ink, smoothedTrace(c.memo, trace, 0.6 * w), 1.5 * w, 0x8a6cf0, 1, 3.4);
    path(ink, trace, 1.05 * w, 0x3d2f9a);
    path(ink, trace, 0.42 * w, 0xf2ecff, plasmaCoreAlpha(c));
  },
  fx(c: InkContext): void {
    const { trace, w, time } = c;
    const tick = Math.floor(time * boltsPerS);
    c.each(cappedSpacing(trace, boltEveryPx, 40), (d, n) => {
      if (c.rand(n, 100 + tick * 4) >= 0.24) return;
      let to: { x: number; y: number };
      if (c.rand(n, 101 + tick * 4) < 0.5 && trace.length > 0) {
        const s = Math.min(trace.length, Math.max(0, d.s + (c.rand(n, 102 + tick * 4) - 0.5) * 180));
        to = c.at(s);
      } else {
        const angle = 2 * Math.PI * c.rand(n, 103 + tick * 4);
        const reach = 20 + 38 * c.rand(n, 102 + tick * 4);
        to = { x: d.x + Math.cos(angle) * reach, y: d.y + Math.sin(angle) * reach };
      }
      if (Math.hypot(to.x - d.x, to.y - d.y) < 4) return;
      bolt(c, d.x, d.y, to.x, to.y, (i) => c.rand(n * 8 + i, 50000 + tick));
    });
    const head: TraceDot | undefined = c.live ? c.head : undefined;
    if (head) {
      const t = Math.floor(c.now / headBoltMs);
      for (let b = 0; b < 3; b += 1) {
        const angle = 2 * Math.PI * c.rand(b, 70000 + t);
        const reach = 10 + 22 * c.rand(b + 3, 70000 + t);
        bolt(c, head.x, head.y, head.x + Math.cos(angle) * reach, head.y + Math.sin(angle) * reach, (i) => c.rand(b * 8 + i, 80000 + t), 0.6);
      }
      c.fx.put('glow', head.x, head.y, 3 * w, 3 * w, 0.6, 0xcbb8ff, 0, true);
    }
    if (c.lead && !c.reduced) {
      const flash = plasmaFlash(time);
      if (flash > 0) {
        path(c.g, trace, 2.8 * w, 0xcbb8ff, 0.3 * flash);
        path(c.g, trace, 0.8 * w, 0xeee8ff, 0.8 * flash);
        c.fx.put('glow', c.letter.cx, c.letter.cy, 2.4 * c.letter.r, 2.4 * c.letter.r, 0.35 * flash, 0xcbb8ff, 0, true);
      }
    }
  },
};

import type { Graphics } from 'pixi.js';
import { mixColour } from '../../drawing/mixColour';
import { clamp } from '../../../model/clamp';
import type { InkContext, InkStyle } from '../InkStyle';
import { glowPath, path } from '../inkDrawing';
import { cappedSpacing, polylineEnds, wrapAlong } from './tracePlaces';

const runnerSpeedPxPerS = 70;

/** The rune's pulse at a world time, brighter after the letter is traced. */
export function runePulse(c: InkContext): number {
  return 0.55 + 0.35 * Math.sin(1.4 * c.time) + 0.5 * c.burst;
}

function knob(g: Graphics, x: number, y: number, w: number, lit: number): void {
  g.circle(x, y, 0.65 * w).fill({ color: 0x2a2118 });
  g.circle(x, y, 0.4 * w).fill({ color: lit });
  g.circle(x, y, 0.15 * w).fill({ color: 0xfff0c0 });
}

/** Glowing rune: a carved dark line lit from within by a pulsing amber glow. */
export const runeInk: InkStyle = {
  colour: 0xe0a030,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    const p = runePulse(c);
    const lit = mixColour(0xb86a10, 0xffc850, clamp(p));
    path(ink, trace, 2 * w, 0x7d7060, 0.25);
    path(ink, trace, 1.3 * w, 0x2a2118);
    glowPath(ink, trace, 1.2 * w, 0xf0a020, p);
    path(ink, trace, 0.6 * w, lit);
    path(ink, trace, 0.22 * w, 0xfff0c0);
    for (const end of polylineEnds(trace)) knob(ink, end.x, end.y, w, lit);
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time, burst } = c;
    const d = c.at(wrapAlong(trace.length, runnerSpeedPxPerS * time));
    fx.put('glow', d.x, d.y, 4 * w, 4 * w, 0.7, 0xffb030, 0, true);
    c.each(cappedSpacing(trace, 16, 50), (dot, n) => {
      if (c.rand(n, 1) >= 0.5) return;
      const q = (0.45 * time + c.rand(n, 2)) % 1;
      const x = dot.x + 5 * Math.sin(4 * q + n);
      fx.put('dot', x, dot.y - 4 - 30 * q, 0.28 * w, 0.28 * w, 0.8 * Math.sin(Math.PI * q), 0xffc850, 0, true);
    });
    if (burst > 0.01) {
      c.each(cappedSpacing(trace, 18, 50), (dot) => {
        fx.put('glow', dot.x, dot.y, 5 * w, 5 * w, 0.6 * burst, 0xf0a020, 0, true);
      });
    }
  },
};

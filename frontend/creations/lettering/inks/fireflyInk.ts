import { clamp } from '../../../model/clamp';
import type { InkContext, InkStyle } from '../InkStyle';
import { tracePolylines } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const haloColour = 0x8ed07a;
const dotColour = 0x3f9a62;
const coreColour = 0xf0ffe0;
const trailColour = 0xb6f09a;
const bodyColour = 0xa4e888;
const lightColour = 0xfaffe0;
const twinkleColour = 0xd8ffc4;
/** A long trace spreads its dots so that there are at most about this many. */
const mostDots = 400;
const trailSteps = 6;
/** Time between the trail's steps, s. */
const trailStepS = 0.07;

/** How many fireflies a trace of this length has: one per 60 px, 2 to 8. */
export function fireflyCount(length: number): number {
  return clamp(Math.round(length / 60), 2, 8);
}

/** Firefly i's wander off its place on the trace at time t, px; written into `spot`. */
const spot = { x: 0, y: 0 };
function wander(c: InkContext, i: number, t: number): typeof spot {
  spot.x = 13 * Math.sin(0.9 * t + 6.283 * c.rand(i, 2)) + 5 * Math.sin(2.1 * t + 6.283 * c.rand(i, 3));
  spot.y = 10 * Math.sin(0.75 * t + 6.283 * c.rand(i, 4)) + 5 * Math.sin(1.7 * t + 6.283 * c.rand(i, 5));
  return spot;
}

/** Firefly dots: a row of glowing dots fading toward each polyline's end, with fireflies wandering round. */
export const fireflyInk: InkStyle = {
  colour: haloColour,
  moving: false,
  ink(c) {
    const step = cappedSpacing(c.trace, 1.5 * c.w, mostDots);
    for (const line of tracePolylines(c.trace)) {
      const s0 = line[0]!.s;
      const length = Math.max(1, line[line.length - 1]!.s - s0);
      let next = 0;
      for (const d of line) {
        const along = d.s - s0;
        if (along < next) continue;
        next = (Math.floor(along / step) + 1) * step;
        const f = along / length;
        const k = 1 - 0.45 * f;
        const a = 1 - 0.5 * f;
        c.ink.circle(d.x, d.y, 0.85 * c.w * k).fill({ color: haloColour, alpha: 0.28 * a });
        c.ink.circle(d.x, d.y, 0.42 * c.w * k).fill({ color: dotColour, alpha: a });
        c.ink.circle(d.x, d.y, 0.17 * c.w * k).fill({ color: coreColour, alpha: a });
      }
    }
  },
  fx(c) {
    const count = fireflyCount(c.trace.length);
    const w = c.w;
    for (let i = 0; i < count; i += 1) {
      const home = c.at(c.trace.length * ((i + 0.5 + 0.4 * Math.sin(0.21 * c.time + 6.283 * c.rand(i, 1))) / count));
      const pulse = 0.55 + 0.45 * Math.sin(3.3 * c.time + 6.283 * c.rand(i, 6));
      if (!c.reduced) {
        for (let k = trailSteps; k >= 1; k -= 1) {
          const p = wander(c, i, c.time - trailStepS * k);
          const size = w * (1.6 - 0.18 * k);
          c.fx.put('glow', home.x + p.x, home.y + p.y, size, size, 0.3 * pulse * (1 - k / (trailSteps + 1)), trailColour, 0, true);
        }
      }
      const p = wander(c, i, c.time);
      const x = home.x + p.x;
      const y = home.y + p.y;
      c.fx.put('glow', x, y, w * 3, w * 3, 0.55 * pulse, bodyColour, 0, true);
      c.fx.put('dot', x, y, w * 0.55, w * 0.55, 0.95, lightColour, 0, true);
    }
    c.each(cappedSpacing(c.trace, 16, 80), (d, n) => {
      if (c.rand(n, 7) >= 0.5) return;
      const twinkle = Math.max(0, Math.sin(1.9 * c.time * (0.7 + 0.6 * c.rand(n, 8)) + 6.283 * c.rand(n, 9))) ** 4;
      const off = (c.rand(n, 10) - 0.5) * 3 * w;
      c.fx.put('star', d.x + d.nx * off, d.y + d.ny * off, w * 1.3, w * 1.3, 0.8 * twinkle, twinkleColour, 0, true);
    });
  },
};

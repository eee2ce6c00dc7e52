import { mixColour } from '../../drawing/mixColour';
import type { Graphics } from 'pixi.js';
import type { InkContext, InkStyle } from '../InkStyle';
import { glowPath, path } from '../inkDrawing';
import { cappedSpacing, polylineEnds } from './tracePlaces';

/** The tube colours a neon stroke may have. */
export const neonColours = [0xff4fa8, 0x30d8ff, 0x9dff4f, 0xffa82e] as const;
/** Flicker ticks a second. */
const ticksPerS = 12;
/** Every cycle ends with a stutter of this length, s. */
const cycleS = 5.3;
const stutterS = 0.2;

/** The stroke's tube colour, from its seed. */
export function neonColour(c: InkContext): number {
  return neonColours[Math.min(3, Math.floor(c.rand(77) * 4))]!;
}

/**
 * The tube's brightness at a world time: 0.3 on 2% of ticks and, in the
 * stutter at the end of every cycle, on 60% of them; else a 60 Hz hum.
 * Steady under reduced motion.
 */
export function neonLevel(c: InkContext): number {
  const { time } = c;
  if (c.reduced) return 0.94;
  const tick = Math.floor(time * ticksPerS);
  const inStutter = ((time % cycleS) + cycleS) % cycleS >= cycleS - stutterS;
  if (c.rand(tick, 900) < 0.02) return 0.3;
  if (inStutter && c.rand(tick, 901) < 0.6) return 0.3;
  return 0.94 + 0.06 * Math.sin(60 * time);
}

function electrode(g: Graphics, x: number, y: number, w: number): void {
  g.circle(x, y, 0.55 * w).fill({ color: 0x50586a });
  g.circle(x, y, 0.55 * w).stroke({ width: 1.2, color: 0xb8c0d0 });
  g.circle(x - 0.18 * w, y - 0.2 * w, 0.16 * w).fill({ color: 0xffffff, alpha: 0.7 });
}

/** Neon: a glass tube lit in one of four colours, humming and now and then stuttering. */
export const neonInk: InkStyle = {
  colour: 0xff4fa8,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    const tube = neonColour(c);
    const level = neonLevel(c);
    path(ink, trace, 1.5 * w, 0x9aa4b4, 0.22);
    glowPath(ink, trace, 1.3 * w, tube, level, 4.2);
    path(ink, trace, 0.95 * w, mixColour(tube, 0x000000, 0.2), level);
    path(ink, trace, 0.5 * w, mixColour(tube, 0xffffff, 0.35), level);
    path(ink, trace, 0.18 * w, 0xffffff, level);
    for (const end of polylineEnds(trace)) electrode(ink, end.x, end.y, w);
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time } = c;
    const tube = neonColour(c);
    const level = neonLevel(c);
    c.each(cappedSpacing(trace, 24, 60), (d) => {
      fx.put('glow', d.x, d.y, 6 * w, 6 * w, 0.22 * level, tube, 0, true);
    });
    polylineEnds(trace, 12).forEach((end, e) => {
      for (let j = 0; j < 3; j += 1) {
        const q = (1.6 * time + c.rand(e * 3 + j, 60)) % 1;
        const angle = 2 * Math.PI * c.rand(e * 3 + j, 61 + Math.floor(time * 1.6 + c.rand(e * 3 + j, 60)));
        const reach = 0.6 * w + 10 * q;
        fx.put('dot', end.x + Math.cos(angle) * reach, end.y + Math.sin(angle) * reach, 0.28 * w, 0.28 * w, 0.85 * (1 - q), 0xfff6e0, 0, true);
      }
    });
  },
};

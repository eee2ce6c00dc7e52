import { clamp } from '../../../model/clamp';
import { mixColour } from '../../drawing/mixColour';
import type { InkStyle, TraceDot } from '../InkStyle';
import { freshMarks, glowPath, ribbon } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const heatStops = [0x8a2208, 0xf0701c, 0xffc040, 0xfff6d0] as const;
/** A dot stays hotter for this long after it is drawn, ms. */
const freshnessMs = 2400;
const sparkMs = 600;

/** The heat ramp from embers to white heat, k 0 to 1. */
export function heat(k: number): number {
  const at = clamp(k) * (heatStops.length - 1);
  const i = Math.min(heatStops.length - 2, Math.floor(at));
  return mixColour(heatStops[i]!, heatStops[i + 1]!, at - i);
}

/** A flickering glow under flames that lick along the letter, hotter where fresh; embers and sparks rise. */
export const fireInk: InkStyle = {
  colour: 0xf08c2e,
  moving: true,
  ink(c) {
    const { ink, trace, w, time, burst } = c;
    const flicker = 0.82 + 0.1 * Math.sin(11 * time) + 0.08 * Math.sin(27 * time + 1.3);
    glowPath(ink, trace, 1.6 * w, 0xff7a1a, flicker, 3.2);
    const flame = (d: TraceDot): number => w * (1.15 + 0.5 * Math.sin(0.07 * d.s - 5 * time) + 0.25 * Math.sin(0.19 * d.s + 3.3 * time));
    ribbon(ink, trace, flame, (d) => heat(0.32 + 0.12 * Math.sin(0.13 * d.s - 4 * time) + 0.5 * clamp(1 - c.age(d) / freshnessMs) + 0.2 * burst));
    ribbon(
      ink,
      trace,
      (d) => 0.38 * flame(d),
      () => 0xfff0b8,
    );
  },
  fx(c) {
    const { fx, w, time, burst } = c;
    c.each(cappedSpacing(c.trace, 7, 90), (dot, n) => {
      if (c.rand(n, 1) >= 0.6) return;
      const life = time / (1.1 + 0.9 * c.rand(n, 2)) + c.rand(n, 3);
      const q = life - Math.floor(life);
      const size = w * 0.32 * (1 - 0.6 * q);
      const x = dot.x + 4 * Math.sin(6 * q + n) + (c.rand(n, 4) - 0.5) * 10 * q;
      fx.put('dot', x, dot.y - (18 + 30 * c.rand(n, 5)) * q, size, size, 0.9 * Math.sin(Math.PI * q), mixColour(0xffc040, 0xf0701c, q), 0, true);
    });
    c.each(cappedSpacing(c.trace, 18, 50), (dot, n) => {
      const size = w * (3 + 0.6 * Math.sin(7 * time + 1.9 * n));
      fx.put('glow', dot.x, dot.y - 0.5 * w, size, size, 0.16 + 0.06 * Math.sin(9 * time + n) + 0.25 * burst, 0xff7a1a, 0, true);
    });
    freshMarks(c, cappedSpacing(c.trace, 5, 60), sparkMs, (dot, f, n) => {
      const size = w * (0.9 - 0.5 * f);
      fx.put('star', dot.x + (c.rand(n, 6) - 0.5) * 16 * f, dot.y - 22 * f, size, size, 0.9 * (1 - f), 0xfff6d0, 0, true);
    });
  },
};

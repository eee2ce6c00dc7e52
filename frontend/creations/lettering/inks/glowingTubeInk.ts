import { mixColour } from '../../drawing/mixColour';
import type { InkContext, InkStyle } from '../InkStyle';
import { colourPath, path } from '../inkDrawing';
import { sparseTrace } from './sparseTrace';
import { cappedSpacing, wrapAlong } from './tracePlaces';

const lightSpeedPxPerS = 46;
const lightEveryPx = 110;
const strandEveryPx = 34;
const moteEveryPx = 40;
/** Dots of the colour wave at least this far apart: pieces of about twice it, short beside the wave's 140 px. */
const colourStepPx = 8;

/** Glowing tube: a glass tube whose colour wave runs along, with travelling lights and hanging strands. */
export const glowingTubeInk: InkStyle = {
  colour: 0x38c8c0,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w, time } = c;
    path(ink, trace, 1.9 * w, 0x0e6a88, 0.85);
    colourPath(ink, sparseTrace(c.memo, trace, colourStepPx), 1.25 * w, (d) => mixColour(0x1f9fb8, 0x74f4e4, 0.5 + 0.5 * Math.sin(0.045 * d.s - 2.6 * time)));
    path(ink, trace, 0.6 * w, 0xbafff6, 0.8);
    path(ink, trace, 0.22 * w, 0xffffff, 0.95);
  },
  fx(c: InkContext): void {
    const { fx, g, trace, w, time } = c;
    const length = trace.length;
    // lights, at least two, each with a pink echo half a trace ahead
    const lights = Math.min(12, Math.max(2, Math.round(length / lightEveryPx)));
    for (let i = 0; i < lights; i += 1) {
      const s = (i / lights) * length + lightSpeedPxPerS * time;
      const d = c.at(wrapAlong(length, s));
      const echo = c.at(wrapAlong(length, s + length / 2));
      fx.put('glow', echo.x, echo.y, 3.6 * w, 3.6 * w, 0.5, 0xf07ae8, 0, true);
      fx.put('glow', d.x, d.y, 4 * w, 4 * w, 0.7, 0x4af0e0, 0, true);
      fx.put('dot', d.x, d.y, 0.9 * w, 0.9 * w, 0.9, 0xf0ffff, 0, true);
    }
    // strands hanging from 60% of the places, swaying
    c.each(cappedSpacing(trace, strandEveryPx, 40), (d, n) => {
      if (c.rand(n, 3) >= 0.6) return;
      const hang = 12 + 16 * c.rand(n, 4);
      const sway = 4 * Math.sin(1.3 * time + 0.9 * n);
      g.moveTo(d.x, d.y)
        .quadraticCurveTo(d.x + sway * 0.3, d.y + hang * 0.55, d.x + sway, d.y + hang)
        .stroke({ width: 1.1, color: 0x7af0e8, alpha: 0.5 });
      fx.put('glow', d.x + sway, d.y + hang, 1.1 * w, 1.1 * w, 0.5, 0x7af0e8, 0, true);
    });
    // drifting motes
    c.each(cappedSpacing(trace, moteEveryPx, 30), (d, n) => {
      const q = (0.14 * time + c.rand(n, 5)) % 1;
      const x = d.x + 9 * Math.sin(2 * Math.PI * q + n);
      const y = d.y - 6 - 26 * q;
      fx.put('dot', x, y, 0.35 * w, 0.35 * w, 0.6 * Math.sin(Math.PI * q), 0xbaf6ff, 0, true);
    });
  },
};

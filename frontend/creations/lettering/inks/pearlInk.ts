import { mixColour } from '../../drawing/mixColour';
import type { InkContext, InkStyle } from '../InkStyle';
import { colourPath, offsetPath, path } from '../inkDrawing';
import { sparseTrace } from './sparseTrace';
import { dotsBetween, wrapAlong } from './tracePlaces';

const glintPx = 44;
const glintSpeedPxPerS = 95;
const pearlEveryPx = 150;
/** Dots of the sheen at least this far apart: pieces of about twice it, short enough that its bands blend. */
const sheenStepPx = 4.5;

/** Where the glint's head is along the trace, px (it runs off the end before it starts again). */
export function pearlGlintHead(length: number, time: number): number {
  return wrapAlong(length + glintPx, glintSpeedPxPerS * time);
}

/** Pearl: a dark string under an iridescent sheen, a glint sweeping along and pearls rolling on it. */
export const pearlInk: InkStyle = {
  colour: 0xaab6c8,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w, time } = c;
    path(ink, trace, 1.6 * w, 0x2f3644);
    colourPath(ink, sparseTrace(c.memo, trace, sheenStepPx), 1.15 * w, (d) =>
      mixColour(0x7d8ba2, 0xf6f9ff, 0.5 + 0.5 * Math.sin(0.05 * d.s - 1.4 * time + 1.5 * Math.atan2(d.ny, d.nx))),
    );
    offsetPath(ink, trace, 0.24 * w, 0xffffff, () => -0.3 * w, 0.7);
    const head = pearlGlintHead(trace.length, time);
    // the glint brightens toward its head, in four pieces
    for (let k = 0; k < 4; k += 1) {
      const from = head - glintPx + (k * glintPx) / 4;
      const piece = dotsBetween(trace, from, from + glintPx / 4 + 1);
      if (piece.length > 1) path(ink, { dots: piece, length: glintPx / 4 }, 0.5 * w, 0xffffff, 0.2 + 0.25 * k);
    }
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time } = c;
    const pearls = Math.min(8, Math.max(1, Math.round(trace.length / pearlEveryPx)));
    for (let i = 0; i < pearls; i += 1) {
      const speed = 24 + 18 * c.rand(i, 1);
      const d = c.at(wrapAlong(trace.length, c.rand(i, 2) * trace.length + speed * time));
      fx.put('dot', d.x, d.y, 2.1 * w, 2.1 * w, 1, 0x2f3644);
      fx.put('dot', d.x, d.y, 1.75 * w, 1.75 * w, 1, 0xc8d2e2);
      fx.put('glow', d.x - 0.35 * w, d.y - 0.35 * w, 0.9 * w, 0.9 * w, 0.9, 0xffffff, 0, true);
    }
    const head = pearlGlintHead(trace.length, time);
    if (trace.length > 0 && head <= trace.length) {
      const d = c.at(head);
      fx.put('star', d.x, d.y, 2.4 * w, 2.4 * w, 0.85, 0xf6f9ff, 0.8 * time, true);
    }
  },
};

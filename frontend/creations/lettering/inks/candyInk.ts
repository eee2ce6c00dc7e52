import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { glowPath, path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';
import { sparseTrace } from './sparseTrace';

const candyColour = 0xa050f0;
const confettiColours = [0x7dff6a, 0xff5ad0, 0x4de6ff, 0xffe85a] as const;
const confettiPx = 9;
/** A long trace spreads its confetti groups so that there are at most this many. */
const mostGroups = 180;
/** The lines, repainted every frame, are drawn through dots this far apart, px. */
const linePx = 6;

/** One confetti dot: centre, world px; diameter, px; colour. */
interface Confetti {
  x: number;
  y: number;
  size: number;
  colour: number;
}

const piece: Confetti = { x: 0, y: 0, size: 0, colour: 0 };

/** Piece j of confetti group n round dot d, written into `piece` (no allocation per frame). */
function confettiAt(c: InkContext, d: TraceDot, n: number, j: number): Confetti {
  const angle = 2 * Math.PI * c.rand(n, 10 + j);
  const reach = c.w * (1.6 + 3.8 * c.rand(n, 20 + j));
  piece.x = d.x + Math.cos(angle) * reach;
  piece.y = d.y + Math.sin(angle) * reach;
  piece.size = c.w * (0.22 + 0.5 * c.rand(n, 30 + j));
  piece.colour = confettiColours[Math.min(3, Math.floor(4 * c.rand(n, 40 + j)))]!;
  return piece;
}

/** 1 to 3 pieces round every group. */
function groupSize(c: InkContext, n: number): number {
  return 1 + Math.min(2, Math.floor(3 * c.rand(n, 1)));
}

/** Candy: a breathing violet glow under a glossy line, strewn with confetti. */
export const candyInk: InkStyle = {
  colour: candyColour,
  moving: true,
  ink(c) {
    const breath = 0.5 + 0.5 * Math.sin(1.7 * c.time);
    const lines = sparseTrace(c.memo, c.trace, linePx);
    glowPath(c.ink, lines, c.w * 1.5 * (0.9 + 0.2 * breath), candyColour, 0.6 + 0.4 * breath);
    path(c.ink, lines, c.w * 1.3, 0x2a1054);
    path(c.ink, lines, c.w * 0.9, 0x8a3df0);
    path(c.ink, lines, Math.max(0.8, c.w * 0.3), 0xeed2ff, 0.9);
    c.each(cappedSpacing(c.trace, confettiPx, mostGroups), (d, n) => {
      const count = groupSize(c, n);
      for (let j = 0; j < count; j += 1) {
        const p = confettiAt(c, d, n, j);
        c.ink.circle(p.x, p.y, p.size / 2).fill({ color: p.colour });
      }
    });
  },
  fx(c) {
    // every other confetti group is every 18 px
    c.each(cappedSpacing(c.trace, confettiPx, mostGroups), (d, n) => {
      if (n % 2 !== 0) return;
      const p = confettiAt(c, d, n, 0);
      const twinkle = Math.max(0, Math.sin(2.6 * c.time + 6.283 * c.rand(n, 5))) ** 2;
      c.fx.put('glow', p.x, p.y, p.size * 4, p.size * 4, 0.7 * twinkle, p.colour, 0, true);
    });
    c.each(cappedSpacing(c.trace, 34, 60), (d, n) => {
      const size = c.w * 4.5;
      c.fx.put('glow', d.x, d.y, size, size, 0.16 + 0.06 * Math.sin(1.7 * c.time + n), 0xb070ff, 0, true);
    });
  },
};

import type { Graphics } from 'pixi.js';
import type { InkContext, InkStyle } from '../InkStyle';
import { tracePolylines } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const lineColour = 0x35d2e8;
/** The ink dims on a share of these ticks, s. */
const tickS = 1 / 22;
const dimShare = 0.05;
const dimAlpha = 0.4;
/** Every glitchCycleS a band of the letter slips sideways for glitchShare of the cycle. */
const glitchCycleS = 3.7;
const glitchShare = 0.07;
const glitchMostPx = 11;
const fringePx = 3;
const scanCycleS = 3;

/** A band of the letter shifted sideways: rows from `top` to `bottom` move by `shift` px. */
export interface GlitchBand {
  readonly top: number;
  readonly bottom: number;
  readonly shift: number;
}

/** The glitch band at this time, or undefined outside the glitch part of the cycle and under reduced motion. */
export function glitchBand(c: InkContext): GlitchBand | undefined {
  if (c.reduced) return undefined;
  const cycle = c.time / glitchCycleS;
  const m = Math.floor(cycle);
  if (cycle - m >= glitchShare) return undefined;
  const { cy, h } = c.letter;
  const share = 0.12 + 0.15 * c.rand(m, 21);
  const top = cy - h / 2 + c.rand(m, 22) * (1 - share) * h;
  return { top, bottom: top + share * h, shift: (c.rand(m, 23) * 2 - 1) * glitchMostPx };
}

/** The whole ink's alpha this tick: dimmed on a few ticks; steady under reduced motion. */
export function hologramAlpha(c: InkContext): number {
  if (c.reduced) return 1;
  return c.rand(Math.floor(c.time / tickS), 24) < dimShare ? dimAlpha : 1;
}

function line(g: Graphics, c: InkContext, dx: number, band: GlitchBand | undefined, width: number, colour: number, alpha: number): void {
  for (const dots of tracePolylines(c.trace)) {
    for (let i = 0; i < dots.length; i += 1) {
      const d = dots[i]!;
      const x = d.x + dx + (band && d.y >= band.top && d.y <= band.bottom ? band.shift : 0);
      if (dots.length === 1) g.rect(x - width / 2, d.y - width / 2, width, width).fill({ color: colour, alpha });
      else if (i === 0) g.moveTo(x, d.y);
      else g.lineTo(x, d.y);
    }
    if (dots.length > 1) g.stroke({ width, color: colour, alpha, cap: 'square', join: 'round' });
  }
}

/** Square-capped light lines with red and blue fringes that dim and slip; a scan line rises through the letter. */
export const hologramInk: InkStyle = {
  colour: lineColour,
  moving: true,
  ink(c) {
    const { ink, w } = c;
    const alpha = hologramAlpha(c);
    const band = glitchBand(c);
    line(ink, c, -fringePx, band, w, 0x4a6cff, 0.55 * alpha);
    line(ink, c, fringePx, band, w, 0xff5a7a, 0.55 * alpha);
    line(ink, c, 0, band, 0.95 * w, lineColour, 0.85 * alpha);
    line(ink, c, 0, band, 0.32 * w, 0xe6ffff, alpha);
  },
  fx(c) {
    const { fx, g, w, time, letter } = c;
    const phase = time / scanCycleS - Math.floor(time / scanCycleS);
    const scanY = letter.cy + 0.6 * letter.h - phase * 1.2 * letter.h;
    const reach = 0.06 * letter.h + 4;
    c.each(cappedSpacing(c.trace, 5, 160), (dot) => {
      const d = Math.abs(dot.y - scanY);
      if (d >= reach) return;
      const size = 1.8 * w;
      fx.put('glow', dot.x, dot.y, size, size, 0.7 * (1 - d / reach), 0x7ff6ff, 0, true);
    });
    if (c.lead) {
      const left = letter.cx - letter.w / 2 - 10;
      const right = letter.cx + letter.w / 2 + 10;
      for (let j = 1; j <= 5; j += 1) {
        g.moveTo(left, scanY + 3 * j)
          .lineTo(right, scanY + 3 * j)
          .stroke({ width: 1, color: 0xc8fbff, alpha: 0.16 * (1 - j / 6) });
      }
      g.moveTo(left, scanY).lineTo(right, scanY).stroke({ width: 1.6, color: 0xc8fbff, alpha: 0.85 });
    }
    c.each(cappedSpacing(c.trace, 28, 50), (dot, n) => {
      const rise = time / (2.6 + 1.8 * c.rand(n, 1)) + c.rand(n, 2);
      const q = rise - Math.floor(rise);
      const size = 0.3 * w;
      fx.put('chip', dot.x + 3 * Math.sin(3 * q + n), dot.y - 44 * q, size, size, 0.8 * Math.sin(Math.PI * q), lineColour, 0, true);
    });
  },
};

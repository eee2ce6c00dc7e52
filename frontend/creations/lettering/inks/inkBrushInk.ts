import { easeOutCubic, smoothstep } from '../../drawing/easing';
import type { TraceMemo } from '../TraceMemo';
import type { InkContext, InkStyle, Trace, TraceDot } from '../InkStyle';
import { ribbon, tracePolylines } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const washColour = 0x555c6a;
const paperColour = 0xe4e8f0;
const inkColour = 0x1a1e2a;
const streakColour = 0xdfe3ea;
const sealColour = 0xc8302a;
const sealLineColour = 0xffe8e0;
/** Where the three dry-brush streaks run, as shares of the width from the middle. */
const streakLines = [-0.3, 0.02, 0.28] as const;
/** The streaks break in pieces this long, px, where the hash exceeds `streakBreak`. */
const streakPiecePx = 14;
const streakBreak = 0.45;
const bleedFromMs = 200;
const bleedToMs = 1800;
/** The seal appears this long after the clean letter is traced and fades in over `sealFadeS`, s. */
const sealAfterS = 0.4;
const sealFadeS = 0.8;

/** The brush swell at fraction f of a polyline, in pen widths: thin, swelling thick, then tapering. */
export function brushSwell(f: number): number {
  return 0.35 + 2 * Math.max(0, Math.sin(Math.PI * Math.min(1, 1.15 * f))) ** 0.65;
}

/** Every dot's swell, by its fraction of its own polyline; kept in `memo`. */
function swells(memo: TraceMemo, trace: Trace): ReadonlyMap<TraceDot, number> {
  return memo.keep('swell', trace, String(trace.dots.length), () => swellsOf(trace));
}

function swellsOf(trace: Trace): ReadonlyMap<TraceDot, number> {
  const swell = new Map<TraceDot, number>();
  for (const line of tracePolylines(trace)) {
    const s0 = line[0]!.s;
    const length = line[line.length - 1]!.s - s0;
    for (const d of line) swell.set(d, brushSwell(length > 0 ? (d.s - s0) / length : 0.5));
  }
  return swell;
}

function streaks(c: InkContext, swell: ReadonlyMap<TraceDot, number>): void {
  const g = c.ink;
  let drawn = 0;
  streakLines.forEach((share, k) => {
    for (const line of tracePolylines(c.trace)) {
      let open = false;
      for (const d of line) {
        const piece = Math.floor(d.s / streakPiecePx);
        if (c.rand(piece, 50 + k) > streakBreak) {
          open = false;
          continue;
        }
        const off = share * c.w * (swell.get(d) ?? 1);
        const x = d.x + d.nx * off;
        const y = d.y + d.ny * off;
        if (open) g.lineTo(x, y);
        else g.moveTo(x, y);
        open = true;
        drawn += 1;
      }
    }
  });
  if (drawn > 0) g.stroke({ width: Math.max(0.7, 0.1 * c.w), color: streakColour, alpha: 0.45, cap: 'round', join: 'round' });
}

function seal(c: InkContext): void {
  const fade = smoothstep((c.since - sealAfterS) / sealFadeS);
  if (fade <= 0) return;
  const { cx, cy, w, h } = c.letter;
  const side = Math.max(11, 0.1 * h);
  const x = cx + w / 2 + 0.2 * side;
  const y = cy + h / 2 - side;
  const inset = 0.18 * side;
  c.g.rect(x, y, side, side).fill({ color: sealColour, alpha: 0.92 * fade });
  c.g.rect(x + inset, y + inset, side - 2 * inset, side - 2 * inset).stroke({ width: Math.max(1, 0.07 * side), color: sealLineColour, alpha: 0.9 * fade });
}

/** Ink brush: a swelling, tapering brush line with a wash, dry streaks, bleeds and, on the clean letter, a seal. */
export const inkBrushInk: InkStyle = {
  colour: 0x6a7080,
  moving: false,
  ink(c) {
    const swell = swells(c.memo, c.trace);
    const widthOf = (d: TraceDot): number => c.w * (swell.get(d) ?? 1);
    ribbon(
      c.ink,
      c.trace,
      (d) => 1.9 * widthOf(d),
      () => washColour,
      0.13,
    );
    ribbon(
      c.ink,
      c.trace,
      (d) => widthOf(d) + 3.4,
      () => paperColour,
      0.55,
    );
    ribbon(c.ink, c.trace, widthOf, () => inkColour);
    streaks(c, swell);
  },
  fx(c) {
    const swell = swells(c.memo, c.trace);
    const w = c.w;
    if (!c.reduced) {
      // the bleeds spread out from the brush's edges, one side and then the other
      c.each(cappedSpacing(c.trace, 12, 120), (d, n) => {
        const age = c.age(d);
        if (age < bleedFromMs || age >= bleedToMs) return;
        const k = (age - bleedFromMs) / (bleedToMs - bleedFromMs);
        const width = w * (swell.get(d) ?? 1);
        const spread = easeOutCubic(k);
        const out = (n % 2 === 0 ? 0.5 : -0.5) * width * (1 + 0.6 * spread);
        const size = width * (0.6 + 1.2 * spread);
        c.fx.put('glow', d.x + d.nx * out, d.y + d.ny * out, size, size, 0.3 * (1 - k), washColour);
      });
    }
    c.each(cappedSpacing(c.trace, 20, 100), (d, n) => {
      if (c.rand(n, 60) >= 0.35) return;
      const side = c.rand(n, 61) < 0.5 ? -1 : 1;
      const out = side * (0.5 * w * (swell.get(d) ?? 1) + w * (0.6 + 2.2 * c.rand(n, 62)));
      const along = (c.rand(n, 63) - 0.5) * 2 * w;
      const grow = c.reduced ? 1 : smoothstep(c.age(d) / 180);
      const size = w * (0.18 + 0.32 * c.rand(n, 64)) * grow;
      c.fx.put('dot', d.x + d.nx * out + d.tx * along, d.y + d.ny * out + d.ty * along, size, size, 0.85, inkColour);
    });
    c.each(cappedSpacing(c.trace, 44, 50), (d, n) => {
      const u = 0.07 * c.time + c.rand(n, 65);
      const q = u - Math.floor(u);
      const size = w * 3.6;
      c.fx.put('glow', d.x + 10 * Math.sin(2 * Math.PI * q + n), d.y - 24 * q, size, size, 0.16 * Math.sin(Math.PI * q), 0x6a7080);
    });
    if (c.lead && c.lettered && c.since >= sealAfterS) seal(c);
  },
};

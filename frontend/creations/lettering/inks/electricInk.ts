import type { Graphics } from 'pixi.js';
import type { InkContext, InkStyle, Trace } from '../InkStyle';
import { jaggedLine, path, tracePolylines } from '../inkDrawing';
import { cappedSpacing, wrapAlong } from './tracePlaces';

/** The crackle is redrawn this many times a second. */
const cracklePerS = 12;
const starSpeedPxPerS = 80;
const sparkEveryPx = 26;
/** Sparks cross the line only once its dots are this old, ms. */
const sparkAfterMs = 300;

/** A line through the trace's dots every `step` px, each pushed sideways by up to `jitter` px. */
function jaggedCentre(g: Graphics, trace: Trace, step: number, jitter: number, width: number, colour: number, alpha: number, hash: (i: number) => number): void {
  let next = 0;
  let i = 0;
  let started = false;
  for (const d of trace.dots) {
    if (d.s < next) continue;
    next = d.s + step;
    const k = (hash(i) - 0.5) * 2 * jitter;
    i += 1;
    if (started) g.lineTo(d.x + d.nx * k, d.y + d.ny * k);
    else g.moveTo(d.x + d.nx * k, d.y + d.ny * k);
    started = true;
  }
  const last = trace.dots[trace.dots.length - 1];
  if (last && i > 1) g.lineTo(last.x, last.y);
  if (i > 1) g.stroke({ width, color: colour, alpha, cap: 'round', join: 'round' });
}

/** Electric: a hot wire with arcs jumping between its pieces and sparks crackling across it. */
export const electricInk: InkStyle = {
  colour: 0xd9a93a,
  moving: true,
  ink(c: InkContext): void {
    const { ink, trace, w, time } = c;
    const tick = Math.floor(time * cracklePerS);
    path(ink, trace, 1.5 * w, 0x7d6e5a);
    path(ink, trace, 0.8 * w, 0xf8f2e6);
    path(ink, trace, 0.3 * w, 0xffffff);
    // arcs from the end of each polyline to the start of the next close one
    const lines = tracePolylines(trace);
    const reach = 4 * w + 12;
    for (let p = 0; p + 1 < lines.length; p += 1) {
      const a = lines[p]![lines[p]!.length - 1]!;
      const b = lines[p + 1]![0]!;
      const gap = Math.hypot(b.x - a.x, b.y - a.y);
      if (gap > reach) continue;
      const hash = (i: number): number => c.rand(p * 16 + i, 40 + tick);
      const jitter = 0.2 * gap + 2;
      jaggedLine(ink, a.x, a.y, b.x, b.y, 2.4, 0xd9a93a, 0.9, jitter, hash);
      jaggedLine(ink, a.x, a.y, b.x, b.y, 1, 0xfff0a8, 1, jitter, hash);
    }
    // sparks across the line at 45% of the places, chosen afresh every tick
    c.each(cappedSpacing(trace, sparkEveryPx, 60), (d, n) => {
      if (c.age(d) <= sparkAfterMs || c.rand(n, 1000 + tick) >= 0.45) return;
      const half = 1.3 * w;
      const hash = (i: number): number => c.rand(n * 8 + i, 2000 + tick);
      jaggedLine(ink, d.x - d.nx * half, d.y - d.ny * half, d.x + d.nx * half, d.y + d.ny * half, 1.2, 0xfff0a8, 0.9, 0.35 * w, hash, 4);
    });
    if (lines.length === 1 && trace.length > 0) {
      jaggedCentre(ink, trace, 9, 0.3 * w, 1.2, 0xd9a93a, 0.85, (i) => c.rand(i, 3000 + tick));
    }
  },
  fx(c: InkContext): void {
    const { fx, trace, w, time, burst } = c;
    const head = c.at(wrapAlong(trace.length, starSpeedPxPerS * time));
    fx.put('glow', head.x, head.y, 4.5 * w, 4.5 * w, 0.55, 0xd9a93a, 0, true);
    fx.put('star', head.x, head.y, 2.8 * w, 2.8 * w, 0.95, 0xfff6c0, 0.6 * time, true);
    // dots dropping off the wire
    c.each(cappedSpacing(trace, 30, 40), (d, n) => {
      const q = (0.55 * time + c.rand(n, 1)) % 1;
      fx.put('dot', d.x + 3 * (c.rand(n, 2) - 0.5), d.y + 4 + 38 * q * q, 0.3 * w, 0.3 * w, 0.75 * (1 - q), 0xfff0a8, 0, true);
    });
    if (burst > 0.01) {
      c.each(cappedSpacing(trace, 24, 50), (d) => {
        fx.put('glow', d.x, d.y, 5 * w, 5 * w, 0.5 * burst, 0xffd866, 0, true);
      });
    }
  },
};

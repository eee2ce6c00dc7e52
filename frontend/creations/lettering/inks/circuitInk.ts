import { clamp } from '../../../model/clamp';
import { mixColour } from '../../drawing/mixColour';
import type { TraceMemo } from '../TraceMemo';
import type { InkContext, InkStyle, Trace, TraceDot } from '../InkStyle';
import { path, tracePolylines } from '../inkDrawing';

const trackDark = 0x0f4a30;
const trackMid = 0x1f8a5a;
const signalBright = 0x9dffc4;
/** Pads sit this far apart at least along a polyline, px. */
const padGapPx = 22;
/** A turn by this much since the last pad makes a corner; a right angle counts despite rounding. */
const cornerCos = 0.02;
/** One signal pulse per this much trace, px. */
const pulseEveryPx = 90;
const mostPulses = 12;
const pulseSpeedPxPerS = 110;
const trailSteps = 12;
const trailStepPx = 4;

/**
 * The dots that carry a pad: both ends of every polyline, and corners where the
 * direction has turned by more than a quarter since the last pad, at least 22 px on.
 */
export function circuitPads(memo: TraceMemo, trace: Trace): readonly TraceDot[] {
  return memo.keep('pads', trace, '', () => padsOf(trace));
}

function padsOf(trace: Trace): readonly TraceDot[] {
  const pads: TraceDot[] = [];
  for (const line of tracePolylines(trace)) {
    let last = line[0]!;
    pads.push(last);
    for (let i = 1; i < line.length - 1; i += 1) {
      const dot = line[i]!;
      if (dot.s - last.s < padGapPx) continue;
      if (last.tx * dot.tx + last.ty * dot.ty < cornerCos) {
        pads.push(dot);
        last = dot;
      }
    }
    if (line.length > 1) pads.push(line[line.length - 1]!);
  }
  return pads;
}

/** The signal pulses' head distances along the trace, px. */
function pulseHeads(c: InkContext): number[] {
  const length = c.trace.length;
  const count = clamp(Math.round(length / pulseEveryPx), 1, mostPulses);
  const heads: number[] = [];
  for (let i = 0; i < count; i += 1) {
    const start = ((i + 0.6 * c.rand(i, 1)) / count) * length;
    heads.push(length > 0 ? wrap(start + pulseSpeedPxPerS * c.time, length) : 0);
  }
  return heads;
}

function wrap(s: number, length: number): number {
  return ((s % length) + length) % length;
}

/** A circuit board track with pads; signal pulses run along it and light the pads they pass. */
export const circuitInk: InkStyle = {
  colour: 0x35d08a,
  moving: false,
  ink(c) {
    const { ink, trace, w } = c;
    path(ink, trace, 0.95 * w, trackDark);
    path(ink, trace, 0.6 * w, trackMid);
    path(ink, trace, 0.18 * w, 0xc8ffe0);
    const pads = circuitPads(c.memo, trace);
    for (const p of pads) ink.circle(p.x, p.y, 0.95 * w);
    ink.fill({ color: trackDark, alpha: 1 });
    for (const p of pads) ink.circle(p.x, p.y, 0.62 * w);
    ink.stroke({ width: 0.24 * w, color: trackMid, alpha: 1 });
    for (const p of pads) ink.circle(p.x, p.y, 0.3 * w);
    ink.fill({ color: 0x07140d, alpha: 1 });
  },
  fx(c) {
    const { fx, w, time, trace } = c;
    if (trace.dots.length === 0) return;
    const heads = pulseHeads(c);
    const length = trace.length;
    for (const head of heads) {
      for (let k = trailSteps - 1; k >= 0; k -= 1) {
        const dot = c.at(length > 0 ? wrap(head - k * trailStepPx, length) : 0);
        const f = k / (trailSteps - 1);
        const size = w * (1.3 - 0.6 * f);
        // the steps overlap on the additive layer, so each is faint
        fx.put('glow', dot.x, dot.y, size, size, 0.4 * (1 - k / trailSteps), mixColour(signalBright, trackMid, f), 0, true);
      }
      const lead = c.at(head);
      fx.put('chip', lead.x, lead.y, 0.5 * w, 0.5 * w, 0.95, 0xffffff, Math.atan2(lead.ty, lead.tx), true);
    }
    const blink = Math.floor(time * 14) % 2 === 0 ? 1 : 0.3;
    for (const pad of circuitPads(c.memo, trace)) {
      let glow = 0;
      for (const head of heads) {
        // ahead of the pad by up to 8 px it brightens, behind it fades over 40 px
        const d = length > 0 ? wrap(head - pad.s + 8, length) - 8 : 0;
        if (d > -8 && d < 40) glow = Math.max(glow, d < 0 ? 1 + d / 8 : 1 - d / 40);
      }
      if (glow <= 0) continue;
      fx.put('glow', pad.x, pad.y, 2.8 * w, 2.8 * w, 0.55 * glow, signalBright, 0, true);
      fx.put('dot', pad.x, pad.y, 0.55 * w, 0.55 * w, glow * blink, signalBright, 0, true);
    }
  },
};

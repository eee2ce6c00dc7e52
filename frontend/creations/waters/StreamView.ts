import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack } from '../contract/easing';
import { mixColour } from '../contract/mixColour';
import { traceBand } from './bandPath';
import { growth, type BodySample } from './bodySampleAt';
import {
  streamGrowMs,
  streamLagMs,
  streamLayout,
  streamMaxRepeats,
  streamPeriodPx,
  streamSampleAt,
  type StreamLayout,
} from './streamLayout';
import { WaterBodyView } from './WaterBodyView';

const stoneTones = [0xb0bec2, 0xbdb7aa, 0xa5b6c4, 0xbac3c1];
/** Stones pop in over this long with an overshoot, ms. */
const stonePopMs = 260;
/** The head throws a splash for this long after the last sample shows, ms. */
const splashMs = 450;

const detailSpeed = { riffle: 1, bubble: 0.85, glint: 0.35 } as const;

export class StreamView extends WaterBodyView<StreamLayout> {
  constructor(stroke: Stroke) {
    super(stroke, streamLayout);
  }

  private visible(r: number): BodySample[] {
    return this.shownSamples(this.layout.samples, r, streamLagMs);
  }

  private width(s: BodySample, r: number, reduced: boolean): number {
    return s.radius * (reduced ? 1 : growth(r, s.time, streamLagMs, streamGrowMs));
  }

  protected drawBody(r: number, reduced: boolean): void {
    const g = this.body;
    const visible = this.visible(r);
    if (visible.length === 0) return;
    const { thinness } = this.layout;
    const widths = visible.map((s) => this.width(s, r, reduced));
    const band = (factor: number, padding: number, colour: number, alpha: number) => {
      const offsets = widths.map((w) => w * factor + padding);
      traceBand(g, visible, offsets, 0.75 * widths[0]! * factor + padding);
      g.fill({ color: colour, alpha });
    };
    band(1, 2.5, mixColour(0xa9dcea, 0xcdeef5, thinness * 0.5), 0.16);
    band(1, 0, mixColour(0x86c9e0, 0xb4e2ee, thinness * 0.6), 0.62);
    band(0.55, 0, 0x5fb4d4, 0.08 + 0.2 * (1 - thinness));
    if (visible.length > 1) {
      for (const side of [-1, 1]) {
        visible.forEach((s, i) => {
          const x = s.x + s.nx * widths[i]! * 0.92 * side;
          const y = s.y + s.ny * widths[i]! * 0.92 * side;
          if (i === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        });
        g.stroke({ color: 0xf1fcff, width: 1, alpha: 0.5 });
      }
    }
    for (const stone of this.layout.stones) {
      const k = reduced ? 1 : clamp((r - stone.bornAt) / stonePopMs);
      if (k <= 0) continue;
      drawStone(g, stone.x, stone.y, stone.size * easeOutBack(k, 2.70158, 1.70158), stone.squash, stone.dx, stone.dy, stoneTones[stone.tone] ?? 0xb0bec2);
    }
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    const g = this.details;
    const visible = this.visible(r);
    const first = visible[0];
    if (!first) return;
    const { pool, phase, flow } = this.layout;
    if (pool) {
      for (let k = 0; k < 2; k += 1) {
        const o = (((a * 0.4 + phase + k / 2) % 1) + 1) % 1;
        g.ellipse(pool.x, pool.y, pool.radius * (0.3 + 0.7 * o), pool.radius * 0.7 * (0.3 + 0.7 * o));
        g.stroke({ color: 0xe8f9ff, width: 0.8, alpha: 0.5 * (1 - o) });
      }
      for (let k = 0; k < 3; k += 1) {
        const o = (((a * 0.5 + phase * 3 + k / 3) % 1) + 1) % 1;
        g.circle(pool.x + (k - 1) * pool.radius * 0.35, pool.y - o * pool.radius * 0.6, 0.9 + 0.4 * k);
        g.fill({ color: 0xe8f9ff, alpha: 0.7 * (1 - o) });
      }
    }
    const length = visible[visible.length - 1]!.distance - first.distance;
    const glintScale = reduced ? 0.5 : 1;
    const repeats = Math.min(streamMaxRepeats, Math.ceil(length / streamPeriodPx));
    for (let rep = 0; rep < repeats; rep += 1) {
      for (const d of this.layout.details) {
        if ((d.reach + 0.7548776662 * rep) % 1 > 0.3 + 0.9 * (1 - this.layout.thinness)) continue;
        const t = (((d.slot + (a * flow * d.rate * detailSpeed[d.kind]) / streamPeriodPx) % 1) + 1) % 1;
        const at = (rep + t) * streamPeriodPx;
        if (at > length) continue;
        const fade = Math.min(1, t / 0.15, (1 - t) / 0.15, (length - at) / 12);
        if (fade <= 0) continue;
        const s = streamSampleAt(visible, first.distance + at);
        const lane = (((d.lane + 0.6180339887 * rep) % 1) * 1.6 - 0.8) * s.radius;
        const x = s.x + s.nx * lane;
        const y = s.y + s.ny * lane;
        if (d.kind === 'riffle') {
          const tx = s.ny;
          const ty = -s.nx;
          const half = d.extent / 2;
          const wave = Math.sin(a * 3 + d.phase * 6.28) * 1.2;
          g.moveTo(x - tx * half, y - ty * half);
          g.quadraticCurveTo(x + s.nx * wave, y + s.ny * wave, x + tx * half, y + ty * half);
          const light = d.reach < 0.7;
          g.stroke({ color: light ? 0xf6fdff : 0x6fbad6, width: 1, alpha: (light ? 0.62 : 0.3) * fade, cap: 'round' });
        } else if (d.kind === 'bubble') {
          g.circle(x, y, d.extent);
          g.fill({ color: 0xe8f9ff, alpha: 0.55 * fade });
          g.circle(x, y, d.extent);
          g.stroke({ color: 0xffffff, width: 0.5, alpha: 0.7 * fade });
          g.circle(x - d.extent * 0.35, y - d.extent * 0.35, d.extent * 0.3);
          g.fill({ color: 0xffffff, alpha: 0.8 * fade });
        } else {
          const bright = Math.max(0, Math.sin(a * (2.2 + 1.5 * d.rate) + d.phase * 6.28)) ** 6 * fade * glintScale;
          if (bright <= 0.01) continue;
          g.moveTo(x - d.extent, y).lineTo(x + d.extent, y).moveTo(x, y - d.extent).lineTo(x, y + d.extent);
          g.stroke({ color: 0xffffff, width: 0.8, alpha: bright });
        }
      }
    }
    for (const stone of this.layout.stones) {
      if (r < stone.bornAt) continue;
      drawWake(g, stone.x, stone.y, stone.size, stone.dx, stone.dy, a);
    }
    const head = visible[visible.length - 1]!;
    const last = this.layout.samples[this.layout.samples.length - 1]!;
    const since = r - (last.time + streamLagMs);
    if (!reduced && !pool && since >= 0 && since < splashMs) {
      const k = since / splashMs;
      for (let i = 0; i < 3; i += 1) {
        const angle = phase * 6.28 + i * 2.1;
        g.circle(head.x + Math.cos(angle) * 6 * k, head.y + Math.sin(angle) * 6 * k - 4 * k, 1.2 * (1 - k));
        g.fill({ color: 0xe8f9ff, alpha: 0.7 * (1 - k) });
      }
    }
  }
}

/** Four egg-shaped outlines: halo, tone, shadow and highlight, then a rim. */
function drawStone(g: Graphics, x: number, y: number, size: number, squash: number, dx: number, dy: number, tone: number): void {
  const egg = (scale: number, ox: number, oy: number) => {
    const pts: number[] = [];
    for (let k = 0; k < 12; k += 1) {
      const t = (k / 12) * Math.PI * 2;
      const bulge = 1 + 0.12 * Math.cos(t);
      const u = Math.cos(t) * size * scale * bulge;
      const v = Math.sin(t) * size * scale * squash;
      pts.push(x + ox + u * dx - v * dy, y + oy + u * dy + v * dx);
    }
    g.poly(pts);
  };
  egg(1.25, 0, 0);
  g.fill({ color: 0xffffff, alpha: 0.18 });
  egg(1, 0, 0);
  g.fill({ color: tone, alpha: 0.95 });
  egg(0.8, size * 0.15, size * 0.2);
  g.fill({ color: mixColour(tone, 0x6f8a98, 0.5), alpha: 0.45 });
  egg(0.4, -size * 0.3, -size * 0.3);
  g.fill({ color: 0xffffff, alpha: 0.35 });
  egg(1, 0, 0);
  g.stroke({ color: 0xffffff, width: 0.6, alpha: 0.5 });
}

/** A V of two strands downstream with a bead on each, and foam upstream. */
function drawWake(g: Graphics, x: number, y: number, size: number, dx: number, dy: number, a: number): void {
  const reach = size * 4;
  for (const side of [-1, 1]) {
    const ex = x + dx * reach - dy * side * size * 1.6;
    const ey = y + dy * reach + dx * side * size * 1.6;
    g.moveTo(x + dx * size, y + dy * size).lineTo(ex, ey);
    g.stroke({ color: 0xf6fdff, width: 0.7, alpha: 0.45 });
    const t = (a * 0.8 + (side + 1) * 0.25) % 1;
    g.circle(x + (ex - x) * t, y + (ey - y) * t, 0.8);
    g.fill({ color: 0xffffff, alpha: 0.7 * (1 - t) });
  }
  for (let k = 0; k < 3; k += 1) {
    const angle = (k - 1) * 0.6;
    const ux = -dx * Math.cos(angle) + dy * Math.sin(angle);
    const uy = -dy * Math.cos(angle) - dx * Math.sin(angle);
    g.circle(x + ux * size * 1.3, y + uy * size * 1.3, 0.7);
  }
  g.fill({ color: 0xffffff, alpha: 0.6 });
  const up = Math.atan2(-dy, -dx);
  g.moveTo(x + Math.cos(up - 0.8) * size * 1.15, y + Math.sin(up - 0.8) * size * 1.15);
  g.arc(x, y, size * 1.15, up - 0.8, up + 0.8);
  g.stroke({ color: 0xffffff, width: 0.7, alpha: 0.5 });
}

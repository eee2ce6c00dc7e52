import { Container, Graphics, type StrokeStyle } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { traceBand } from './bandPath';
import { bodySampleInto, growth, scratchSample, type BodySample } from './bodySampleAt';
import { hideWhenEmpty } from './hideWhenEmpty';
import { ShapePool } from './ShapePool';
import { streamGrowMs, streamLagMs, streamLayout, streamMaxRepeats, streamPeriodPx, streamEmpty, type StreamLayout } from './streamLayout';
import { redrawnLayer } from './movingLayer';
import { StrokeParts } from './pathPartBatch';
import { streamPart, streamPartKind, streamRepeats, streamSplashMs } from './streamShader';
import { WaterBodyView } from './WaterBodyView';

const stoneTones = [0xb0bec2, 0xbdb7aa, 0xa5b6c4, 0xbac3c1];
/** Stones pop in over this long with an overshoot, ms. */
const stonePopMs = 260;

/**
 * How far the parts carried along the stream reach past its banks at most, px:
 * a riffle half its longest extent (16 px) and its wave; the splash and the
 * wakes' beads say where they reach themselves.
 */
const partReachPx = 10;

const detailSpeed = { riffle: 1, bubble: 0.85, glint: 0.35 } as const;

export class StreamView extends WaterBodyView<StreamLayout> {
  /** The pool's spreading rings, under its beads. */
  private readonly rings = new Graphics();
  private readonly ringsLayer = redrawnLayer(this.rings);
  private readonly poolBeads = new ShapePool((g) => g.circle(0, 0, 1).fill({ color: 0xe8f9ff, alpha: 0.7 }));
  /** One pool per carried bubble or glint of the layout; riffles bend, so they are redrawn. */
  private carried: (ShapePool | undefined)[] = [];
  private readonly carriedLayer = new Container();
  private readonly wakeBeads = new ShapePool((g) => g.circle(0, 0, 0.8).fill({ color: 0xffffff, alpha: 0.7 }));
  private builtFor: StreamLayout | undefined;
  private readonly at = scratchSample();
  private readonly riffleStyle: StrokeStyle = { color: 0xf6fdff, width: 1, alpha: 1, cap: 'round' };
  /** The moving parts in the layer's batch, drawn by its shader from the path and the time. */
  private readonly pathParts = new StrokeParts(streamPartKind, partReachPx);
  private joined = false;
  /** Whether the moving shapes may hold this view's own drawing (an empty shape still measures as the origin). */
  private movingDrawn = true;

  constructor(stroke: Stroke) {
    super(stroke, streamLayout);
    this.moving.addChild(this.ringsLayer, this.poolBeads.layer, this.detailsLayer, this.carriedLayer, this.wakeBeads.layer);
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    this.joined = this.pathParts.attach(this.container);
    // Joined, the view leaves its own moving shapes empty: cleared once, not every frame.
    this.detailsEachFrame = !this.joined || this.movingDrawn;
    super.update(strokeTime, worldTime, reducedMotion);
    if (this.joined) this.pathParts.follow(this.layout, worldTime, strokeTime - this.stroke.startedAt, reducedMotion, () => this.writeParts());
  }

  /** Joined, the stream draws every moving part in the batch; the view draws none. */
  protected override detailsRunAlone(): boolean {
    return this.pathParts.runsAlone(this.container);
  }

  /** The batch's records: every part the whole stream can show, in the order the view draws them. */
  private writeParts(): void {
    const layout = this.layout;
    const { samples, pool, details, stones, thinness } = layout;
    const first = samples[0];
    if (!first) return;
    const repeats = streamRepeats(samples[samples.length - 1]!.distance - first.distance);
    const carried = (d: (typeof details)[number], rep: number) => (d.reach + 0.7548776662 * rep) % 1 <= 0.3 + 0.9 * (1 - thinness);
    let count = pool ? 5 : 3;
    for (const d of details) for (let rep = 0; rep < repeats; rep += 1) if (carried(d, rep)) count += 1;
    count += stones.length * 2;
    this.pathParts.write(this.container, samples, count, layout.phase, layout.flow, (part, records) => {
      const pooled = (kind: number, k: number) => {
        if (pool) records.set([pool.x, pool.y, pool.radius], part(kind, k) + 14);
      };
      for (let k = 0; k < 2; k += 1) pooled(streamPart.ring, k);
      for (let k = 0; k < 3; k += 1) pooled(streamPart.poolBead, k);
      const detail = (d: (typeof details)[number], rep: number) => {
        records.set([d.slot, d.lane, d.rate, d.phase], part(streamPart[d.kind], rep, d.extent, d.reach < 0.7 ? 1 : 0) + 10);
      };
      for (let rep = 0; rep < repeats; rep += 1) for (const d of details) if (d.kind === 'riffle' && carried(d, rep)) detail(d, rep);
      const last = samples[samples.length - 1]!;
      // The splash flies 6 px round the head and rises 4 (streamShader).
      const splash = { left: last.x - 8, top: last.y - 12, right: last.x + 8, bottom: last.y + 8 };
      if (!pool) for (let k = 0; k < 3; k += 1) part(streamPart.splash, k, 0, 0, splash);
      for (const d of details) if (d.kind !== 'riffle') for (let rep = 0; rep < repeats; rep += 1) if (carried(d, rep)) detail(d, rep);
      for (const stone of stones) {
        for (const side of [-1, 1]) {
          // A bead runs from the stone 4 sizes downstream and 1.6 aside (streamShader).
          const x = stone.x + stone.dx * stone.size * 4 - stone.dy * side * stone.size * 1.6;
          const y = stone.y + stone.dy * stone.size * 4 + stone.dx * side * stone.size * 1.6;
          const wake = { left: Math.min(stone.x, x) - 1, top: Math.min(stone.y, y) - 1, right: Math.max(stone.x, x) + 1, bottom: Math.max(stone.y, y) + 1 };
          records.set([stone.dx, stone.dy, 0, 0, stone.x, stone.y, stone.size, stone.bornAt], part(streamPart.wakeBead, side, 0, 0, wake) + 10);
        }
      }
    });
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
    // The wakes hold still once a stone is in; their beads move with the other parts.
    for (const stone of this.layout.stones) if (r >= stone.bornAt) drawWake(g, stone.x, stone.y, stone.size, stone.dx, stone.dy);
  }

  /** A pool of copies for each bubble and glint of the layout, in the layout's order. */
  private buildCarried(): void {
    this.builtFor = this.layout;
    for (const pool of this.carried) pool?.destroy();
    this.carried = this.layout.details.map((d) => {
      if (d.kind === 'bubble') {
        return new ShapePool((g) => {
          g.circle(0, 0, d.extent).fill({ color: 0xe8f9ff, alpha: 0.55 });
          g.circle(0, 0, d.extent).stroke({ color: 0xffffff, width: 0.5, alpha: 0.7 });
          g.circle(-d.extent * 0.35, -d.extent * 0.35, d.extent * 0.3).fill({ color: 0xffffff, alpha: 0.8 });
        });
      }
      if (d.kind === 'glint') {
        return new ShapePool((g) => {
          g.moveTo(-d.extent, 0).lineTo(d.extent, 0).moveTo(0, -d.extent).lineTo(0, d.extent);
          g.stroke({ color: 0xffffff, width: 0.8, alpha: 1 });
        });
      }
      return undefined;
    });
    for (const pool of this.carried) if (pool) this.carriedLayer.addChild(pool.layer);
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    if (this.joined && !this.movingDrawn) return;
    if (this.builtFor !== this.layout) this.buildCarried();
    this.movingDrawn = !this.joined;
    this.rings.clear();
    this.poolBeads.begin();
    this.wakeBeads.begin();
    for (const pool of this.carried) pool?.begin();
    if (!this.joined) this.drawMoving(r, a, reduced);
    this.poolBeads.end();
    this.wakeBeads.end();
    for (const pool of this.carried) pool?.end();
    hideWhenEmpty(this.rings, this.ringsLayer);
  }

  private drawMoving(r: number, a: number, reduced: boolean): void {
    const g = this.details;
    const visible = this.visible(r);
    const first = visible[0];
    if (!first) return;
    const { pool, phase, flow } = this.layout;
    if (pool) {
      for (let k = 0; k < 2; k += 1) {
        const o = (((a * 0.4 + phase + k / 2) % 1) + 1) % 1;
        this.rings.ellipse(pool.x, pool.y, pool.radius * (0.3 + 0.7 * o), pool.radius * 0.7 * (0.3 + 0.7 * o));
        this.rings.stroke({ color: 0xe8f9ff, width: 0.8, alpha: 0.5 * (1 - o) });
      }
      for (let k = 0; k < 3; k += 1) {
        const o = (((a * 0.5 + phase * 3 + k / 3) % 1) + 1) % 1;
        this.poolBeads.take(pool.x + (k - 1) * pool.radius * 0.35, pool.y - o * pool.radius * 0.6, 1 - o, 0.9 + 0.4 * k);
      }
    }
    const length = visible[visible.length - 1]!.distance - first.distance;
    const glintScale = reduced ? 0.5 : 1;
    const repeats = Math.min(streamMaxRepeats, Math.ceil(length / streamPeriodPx));
    const details = this.layout.details;
    for (let rep = 0; rep < repeats; rep += 1) {
      for (let i = 0; i < details.length; i += 1) {
        const d = details[i]!;
        if ((d.reach + 0.7548776662 * rep) % 1 > 0.3 + 0.9 * (1 - this.layout.thinness)) continue;
        const t = (((d.slot + (a * flow * d.rate * detailSpeed[d.kind]) / streamPeriodPx) % 1) + 1) % 1;
        const at = (rep + t) * streamPeriodPx;
        if (at > length) continue;
        const fade = Math.min(1, t / 0.15, (1 - t) / 0.15, (length - at) / 12);
        if (fade <= 0) continue;
        const s = bodySampleInto(visible, first.distance + at, streamEmpty, this.at);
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
          const style = this.riffleStyle;
          style.color = light ? 0xf6fdff : 0x6fbad6;
          style.alpha = (light ? 0.62 : 0.3) * fade;
          g.stroke(style);
        } else if (d.kind === 'bubble') {
          this.carried[i]!.take(x, y, fade);
        } else {
          const bright = Math.max(0, Math.sin(a * (2.2 + 1.5 * d.rate) + d.phase * 6.28)) ** 6 * fade * glintScale;
          if (bright <= 0.01) continue;
          this.carried[i]!.take(x, y, bright);
        }
      }
    }
    this.drawWakes(r, a);
    const head = visible[visible.length - 1]!;
    const last = this.layout.samples[this.layout.samples.length - 1]!;
    const since = r - (last.time + streamLagMs);
    if (!reduced && !pool && since >= 0 && since < streamSplashMs) {
      const k = since / streamSplashMs;
      for (let i = 0; i < 3; i += 1) {
        const angle = phase * 6.28 + i * 2.1;
        g.circle(head.x + Math.cos(angle) * 6 * k, head.y + Math.sin(angle) * 6 * k - 4 * k, 1.2 * (1 - k));
        g.fill({ color: 0xe8f9ff, alpha: 0.7 * (1 - k) });
      }
    }
  }

  /** Beads run along the wakes of the stones that have popped in. */
  private drawWakes(r: number, a: number): void {
    for (const stone of this.layout.stones) {
      if (r < stone.bornAt) continue;
      const { x, y, size, dx, dy } = stone;
      for (let side = -1; side <= 1; side += 2) {
        const t = (a * 0.8 + (side + 1) * 0.25) % 1;
        const ex = x + dx * size * 4 - dy * side * size * 1.6;
        const ey = y + dy * size * 4 + dx * side * size * 1.6;
        this.wakeBeads.take(x + (ex - x) * t, y + (ey - y) * t, 1 - t);
      }
    }
  }

  override destroy(): void {
    this.pathParts.detach();
    this.poolBeads.destroy();
    this.wakeBeads.destroy();
    for (const pool of this.carried) pool?.destroy();
    super.destroy();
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

/** A V of two strands downstream, and foam upstream; the beads on the strands move on their own. */
function drawWake(g: Graphics, x: number, y: number, size: number, dx: number, dy: number): void {
  const reach = size * 4;
  for (const side of [-1, 1]) {
    const ex = x + dx * reach - dy * side * size * 1.6;
    const ey = y + dy * reach + dx * side * size * 1.6;
    g.moveTo(x + dx * size, y + dy * size).lineTo(ex, ey);
    g.stroke({ color: 0xf6fdff, width: 0.7, alpha: 0.45 });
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

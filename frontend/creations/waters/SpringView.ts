import { Graphics, GraphicsContext, type FillStyle, type StrokeStyle } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { MovingPart } from '../drawing/movingPart';
import { alongPath } from './alongPath';
import { traceBand } from './bandPath';
import { bodySampleInto, growth, scratchSample, type BodySample } from './bodySampleAt';
import { hideWhenEmpty } from './hideWhenEmpty';
import { ShapePool } from './ShapePool';
import { springGrowMs, springLagMs, springLayout, springPoolGrowMs, springEmpty, type RimStone, type SpringLayout } from './springLayout';
import { redrawnLayer } from './movingLayer';
import { WaterBodyView } from './WaterBodyView';

const stoneTones = [0xb4b8b2, 0xa8afb3, 0xbcb8aa, 0xaeb6aa];
const stonePopMs = 320;

/** Rising bubbles are drawn at this radius and scaled, px. */
const bubbleDrawPx = 1.3;
const domeStyle: FillStyle = { color: 0xe6fbfb, alpha: 0.35 };
const markStyle: StrokeStyle = { color: 0xf2fdff, width: 0.8, alpha: 0.45, cap: 'round' };
const sparkleStyle: StrokeStyle = { color: 0xffffff, width: 0.7, alpha: 0.85 };

/** The drip starts this long after the rivulet's end is reached, and falls and spreads once per dripMs, ms. */
const dripLagMs = 500;
const dripMs = 2600;
/** Trickle marks are this long, px. */
const markPx = 6;

export class SpringView extends WaterBodyView<SpringLayout> {
  /** The pool's welling dome and spreading rings, under its bubbles. */
  private readonly rings = new Graphics();
  private readonly ringsLayer = redrawnLayer(this.rings);
  private readonly bubbles = new ShapePool((g) => g.circle(0, 0, bubbleDrawPx).fill({ color: 0xf2fdff, alpha: 0.7 }));
  private readonly twinkle = new ShapePool((g) => {
    g.moveTo(-3, 0).lineTo(3, 0).moveTo(0, -3).lineTo(0, 3);
    g.stroke({ color: 0xffffff, width: 0.8, alpha: 0.8 });
  });
  private readonly drop = new ShapePool((g) => g.circle(0, 0, 1.2).fill({ color: 0xdff6f8, alpha: 0.8 }));
  private readonly s = scratchSample();
  private readonly e = scratchSample();

  constructor(stroke: Stroke) {
    super(stroke, springLayout);
    this.moving.addChild(this.ringsLayer, this.bubbles.layer, this.detailsLayer, this.twinkle.layer, this.drop.layer);
  }

  private visible(r: number): BodySample[] {
    return this.shownSamples(this.layout.rivulet, r, springLagMs);
  }

  private poolRadius(r: number, reduced: boolean): number {
    return this.layout.pool.radius * (reduced ? 1 : easeOutCubic(clamp(r / springPoolGrowMs)));
  }

  protected drawBody(r: number, reduced: boolean): void {
    const g = this.body;
    const { pool } = this.layout;
    const stones = (behind: boolean) => {
      this.layout.stones.forEach((s) => s.behind === behind && this.drawStone(s, r, reduced));
    };
    stones(true);
    const visible = this.visible(r);
    if (visible.length > 0) {
      const widths = visible.map((s) => s.radius * (reduced ? 1 : growth(r, s.time, springLagMs, springGrowMs)));
      const band = (factor: number, padding: number, colour: number, alpha: number) => {
        traceBand(
          g,
          visible,
          widths.map((w) => w * factor + padding),
          widths[0]! * factor + padding,
        );
        g.fill({ color: colour, alpha });
      };
      band(1, 2.4, 0x9ed8de, 0.16);
      band(1, 0.9, 0xcff1f2, 0.42);
      band(1, 0, 0x7ccbdc, 0.66);
      band(0.42, 0, 0xcff1f2, 0.34);
    }
    const pr = this.poolRadius(r, reduced);
    if (pr > 0) {
      const layers: [number, number, number][] = [
        [1.25, 0x9ed8de, 0.16],
        [1.1, 0xcff1f2, 0.3],
        [1, 0x7ccbdc, 0.7],
        [0.72, 0xcff1f2, 0.35],
        [0.5, 0x5fb5cd, 0.4],
      ];
      for (const [scale, colour, alpha] of layers) {
        g.ellipse(pool.x, pool.y, pr * scale, pr * 0.78 * scale);
        g.fill({ color: colour, alpha });
      }
    }
    stones(false);
  }

  private drawStone(s: RimStone, r: number, reduced: boolean): void {
    const k = reduced ? 1 : clamp((r - s.bornAt) / stonePopMs);
    if (k <= 0) return;
    const size = s.size * easeOutBack(k, 2.70158, 1.70158);
    const g = this.body;
    const tone = stoneTones[s.tone] ?? 0xb4b8b2;
    g.ellipse(s.x, s.y + size * 0.2, size * 1.1, size * s.squash * 1.1);
    g.fill({ color: 0x6f7a70, alpha: 0.25 });
    g.ellipse(s.x, s.y, size, size * s.squash);
    g.fill({ color: tone, alpha: 0.95 });
    g.ellipse(s.x - size * 0.15, s.y - size * s.squash * 0.45, size * 0.7, size * s.squash * 0.4);
    g.fill({ color: mixColour(0x93bd80, 0xb7d9a0, s.moss), alpha: 0.6 * s.moss });
    g.ellipse(s.x - size * 0.35, s.y - size * 0.25, size * 0.25, size * 0.15);
    g.fill({ color: 0xffffff, alpha: 0.3 });
  }

  /** Shapes traced only for the batch: one trickle mark per stretch of the rivulet. */
  private markShapes: GraphicsContext[] = [];

  private markShape(dx: number, dy: number): GraphicsContext {
    const context = new GraphicsContext().moveTo(0, 0).lineTo(dx, dy).stroke(markStyle);
    this.markShapes.push(context);
    return context;
  }

  private dropMarkShapes(): void {
    for (const c of this.markShapes) c.destroy();
    this.markShapes = [];
  }

  /** Once the pool is full and the drip has begun: everything that moves, as parts. */
  protected override settledParts(r: number, reduced: boolean): readonly MovingPart[] | undefined {
    const { pool, phase, fullness, rivulet } = this.layout;
    const last = rivulet[rivulet.length - 1];
    if (!reduced && (r < 770 || r < springPoolGrowMs || (last && r < last.time + dripLagMs))) return undefined;
    this.dropMarkShapes();
    const pr = this.layout.pool.radius;
    const parts: MovingPart[] = [];
    const dome = { kind: 'traced', context: new GraphicsContext().ellipse(0, 0, pr * 0.35, pr * 0.27).fill(domeStyle) } as const;
    this.markShapes.push(dome.context);
    const domeWave = { rate: 2.4, phase: phase * 6.28 };
    parts.push(reduced ? { shape: dome, ...pool, motion: { scale0: 1 + 0.06 * Math.sin(domeWave.phase) } } : { shape: dome, ...pool, motion: { wave: domeWave, pulse: 0.06 } });
    const hasRivulet = rivulet.length > 0;
    if (!reduced) {
      const ring = { kind: 'ring', rx: pr, ry: pr * 0.78, width: 0.8, colour: 0xe8fbfb, alpha: 0.5 * (hasRivulet ? 0.65 : 1) } as const;
      for (let k = 0; k < 3; k += 1) parts.push({ shape: ring, ...pool, motion: { period: 2.4, phase: k / 3 + phase, scale0: 0, scale1: 1, fade: 'out' } });
    }
    const bubble = { kind: 'traced', context: this.bubbles.shape } as const;
    const pops: MovingPart[] = [];
    for (const b of this.layout.bubbles) {
      const x = pool.x + b.u * pr;
      const y = pool.y + b.v * pr * 0.78;
      if (reduced) {
        parts.push({ shape: bubble, x, y: y - 0.3 * 5, motion: { scale0: (1 + 0.6 * 0.3) / bubbleDrawPx } });
        continue;
      }
      const cycle = { period: b.cycle, phase: b.phase };
      parts.push({ shape: bubble, x, y, motion: { ...cycle, from: 0, to: 0.84, drift: { x: 0, y: -5 * 0.84 }, scale0: 1 / bubbleDrawPx, scale1: (0.6 * 0.84) / bubbleDrawPx } });
      const pop = { kind: 'ring', rx: 1, ry: 1, width: 0.6, colour: 0xf2fdff, alpha: 0.6 } as const;
      pops.push({ shape: pop, x, y: y - 4.2, motion: { ...cycle, from: 0.84, to: 1, scale0: 1, scale1: 3, fade: 'out' } });
    }
    parts.push(...pops);
    const first = rivulet[0];
    const length = first ? last!.distance - first.distance : 0;
    if (first && length > 0) {
      const marks = Math.min(20, Math.max(2, Math.floor(length / 22)));
      const speed = 22 + 18 * fullness;
      const stretches = alongPath(rivulet, 0, length);
      const shapes = stretches.map(({ start, end }) => {
        const d = Math.hypot(end.x - start.x, end.y - start.y) || 1;
        return { kind: 'traced', context: this.markShape(((end.x - start.x) / d) * markPx, ((end.y - start.y) / d) * markPx) } as const;
      });
      for (let k = 0; k < marks; k += 1) {
        const lane = 0.4 * Math.sin(k * 2.39 + phase * 8);
        const at = (s: BodySample) => ({ x: s.x + s.nx * lane * s.radius, y: s.y + s.ny * lane * s.radius });
        if (reduced) {
          const s = bodySampleInto(rivulet, first.distance + (k / marks) * length, springEmpty, this.s);
          const e = bodySampleInto(rivulet, first.distance + Math.min(length, (k / marks) * length + markPx), springEmpty, this.e);
          const context = new GraphicsContext()
            .moveTo(0, 0)
            .lineTo(e.x - s.x, e.y - s.y)
            .stroke(markStyle);
          this.markShapes.push(context);
          parts.push({ shape: { kind: 'traced', context }, ...at(s) });
          continue;
        }
        stretches.forEach(({ from, to, start, end }, j) => {
          const p = at(start);
          const q = at(end);
          parts.push({ shape: shapes[j]!, ...p, motion: { period: length / speed, phase: k / marks, from, to, drift: { x: q.x - p.x, y: q.y - p.y } } });
        });
      }
      if (!reduced) {
        for (const sp of this.layout.sparkles) {
          if (sp.at > length) continue;
          const s = bodySampleInto(rivulet, first.distance + sp.at, springEmpty, this.s);
          const cross = { kind: 'cross', size: 1, width: sparkleStyle.width!, colour: 0xffffff, alpha: sparkleStyle.alpha! } as const;
          parts.push({ shape: cross, x: s.x, y: s.y, motion: { period: sp.period, phase: sp.phase, from: 0, to: 0.2, scale0: 0, scale1: 2.4, scaleCurve: 'arch' } });
        }
      }
    }
    if (!reduced && last) {
      const cycle = { period: dripMs / 1000, phase: -(last.time + dripLagMs) / dripMs };
      const ring = { kind: 'ring', rx: 1, ry: 0.6, width: 0.6, colour: 0xdff6f8, alpha: 0.6 } as const;
      parts.push({ shape: ring, x: last.x, y: last.y + 7, motion: { ...cycle, from: 0.4, to: 1, scale0: 1, scale1: 5, fade: 'out' } });
      const tw = { wave: { rate: (Math.PI * 2) / 3.4, phase, power: 8 }, alphaBase: 0, alphaGain: 1 };
      parts.push({ shape: { kind: 'traced', context: this.twinkle.shape }, x: pool.x - pr * 0.35, y: pool.y - pr * 0.3, motion: tw });
      parts.push({ shape: { kind: 'traced', context: this.drop.shape }, x: last.x, y: last.y, motion: { ...cycle, from: 0, to: 0.4, drift: { x: 0, y: 7 } } });
    } else if (!reduced) {
      const tw = { wave: { rate: (Math.PI * 2) / 3.4, phase, power: 8 }, alphaBase: 0, alphaGain: 1 };
      parts.push({ shape: { kind: 'traced', context: this.twinkle.shape }, x: pool.x - pr * 0.35, y: pool.y - pr * 0.3, motion: tw });
    }
    return parts;
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    this.rings.clear();
    this.bubbles.begin();
    this.twinkle.begin();
    this.drop.begin();
    this.drawMoving(r, a, reduced);
    this.bubbles.end();
    this.twinkle.end();
    this.drop.end();
    hideWhenEmpty(this.rings, this.ringsLayer);
  }

  private drawMoving(r: number, a: number, reduced: boolean): void {
    const g = this.details;
    const { pool, phase, fullness } = this.layout;
    const pr = this.poolRadius(r, reduced);
    if (pr <= 0) return;
    const rises = reduced ? 1 : easeOutCubic(clamp((r - 120) / 650));
    const pulse = 1 + 0.06 * Math.sin(a * 2.4 + phase * 6.28);
    this.rings.ellipse(pool.x, pool.y, pr * 0.35 * rises * pulse, pr * 0.27 * rises * pulse).fill(domeStyle);
    const hasRivulet = this.layout.rivulet.length > 0;
    if (!reduced) {
      for (let k = 0; k < 3; k += 1) {
        const o = (((a / 2.4 + k / 3 + phase) % 1) + 1) % 1;
        this.rings.ellipse(pool.x, pool.y, pr * o, pr * 0.78 * o);
        this.rings.stroke({ color: 0xe8fbfb, width: 0.8, alpha: 0.5 * (1 - o) * (hasRivulet ? 0.65 : 1) });
      }
    }
    for (const b of this.layout.bubbles) {
      const t = reduced ? 0.3 : (((a / b.cycle + b.phase) % 1) + 1) % 1;
      const x = pool.x + b.u * pr;
      const y = pool.y + b.v * pr * 0.78;
      if (t < 0.84) {
        this.bubbles.take(x, y - t * 5, 1, (1 + 0.6 * t) / bubbleDrawPx);
      } else {
        const o = (t - 0.84) / 0.16;
        g.circle(x, y - 4.2, 1 + 3 * o);
        g.stroke({ color: 0xf2fdff, width: 0.6, alpha: 0.6 * (1 - o) });
      }
    }
    if (!reduced) {
      const tw = Math.max(0, Math.sin((a / 3.4) * Math.PI * 2 + phase)) ** 8;
      this.twinkle.take(pool.x - pr * 0.35, pool.y - pr * 0.3, tw);
    }
    const visible = this.visible(r);
    const first = visible[0];
    if (!first) return;
    const length = visible[visible.length - 1]!.distance - first.distance;
    const marks = Math.min(20, Math.max(2, Math.floor(length / 22)));
    const speed = 22 + 18 * fullness;
    const s = this.s;
    const e = this.e;
    for (let k = 0; k < marks; k += 1) {
      const p = ((((k / marks) * length + a * speed) % length) + length) % length;
      bodySampleInto(visible, first.distance + p, springEmpty, s);
      bodySampleInto(visible, first.distance + Math.min(length, p + 6), springEmpty, e);
      const lane = 0.4 * Math.sin(k * 2.39 + phase * 8) * s.radius;
      g.moveTo(s.x + s.nx * lane, s.y + s.ny * lane).lineTo(e.x + s.nx * lane, e.y + s.ny * lane);
      g.stroke(markStyle);
    }
    if (!reduced) {
      for (const sp of this.layout.sparkles) {
        if (sp.at > length) continue;
        const t = (((a / sp.period + sp.phase) % 1) + 1) % 1;
        if (t > 0.2) continue;
        bodySampleInto(visible, first.distance + sp.at, springEmpty, s);
        const size = 2.4 * Math.sin((t / 0.2) * Math.PI);
        g.moveTo(s.x - size, s.y)
          .lineTo(s.x + size, s.y)
          .moveTo(s.x, s.y - size)
          .lineTo(s.x, s.y + size);
        g.stroke(sparkleStyle);
      }
      const end = this.layout.rivulet[this.layout.rivulet.length - 1]!;
      const since = r - end.time - dripLagMs;
      if (since >= 0 && visible.length === this.layout.rivulet.length) {
        const t = (since / dripMs) % 1;
        if (t < 0.4) {
          this.drop.take(end.x, end.y + 7 * (t / 0.4), 1);
        } else {
          const o = (t - 0.4) / 0.6;
          g.ellipse(end.x, end.y + 7, 1 + 5 * o, 0.6 + 3 * o);
          g.stroke({ color: 0xdff6f8, width: 0.6, alpha: 0.6 * (1 - o) });
        }
      }
    }
  }

  override destroy(): void {
    this.dropMarkShapes();
    for (const pool of [this.bubbles, this.twinkle, this.drop]) pool.destroy();
    super.destroy();
  }
}

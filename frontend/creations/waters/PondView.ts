import { Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import type { MovingPart } from '../drawing/movingPart';
import { pondLayout, pondSpreadLagMs, pondSpreadMs, type PondItem, type PondLayout, type ShorePoint } from './pondLayout';
import { hideWhenEmpty } from './hideWhenEmpty';
import { redrawnLayer } from './movingLayer';
import { WaterBodyView } from './WaterBodyView';

/** Pads grow over padGrowMs, blooms open over bloomOpenMs and reeds grow over reedGrowMs. */
const padGrowMs = 600;
const bloomOpenMs = 900;
const reedGrowMs = 600;
/** Reeds sway this far at the tip, px. */
const reedSwayPx = 1.5;
/** The rings of a ripple: how far into the first half of its period each starts. */
const ringLags = [0, 0.25];

/** The drop that falls before a ripple spreads. */
const drop = new GraphicsContext().circle(0, 0, 1.2).fill({ color: 0xf2fcf8, alpha: 0.8 });

/** Draws a reed `height` px tall, its tip moved `sway` px sideways; upright, its stems are drawn as the straight lines they are. */
function traceReed(g: Graphics, reed: PondItem, height: number, sway: number): void {
  for (let s = 0; s < (reed.stems ?? 2); s += 1) {
    const x = reed.x + (s - 1) * 1.6;
    const tip = reed.y - height * (1 - s * 0.12);
    if (sway === 0) g.moveTo(x, reed.y).lineTo(x, tip);
    else g.moveTo(x, reed.y).quadraticCurveTo(x + sway * 0.3, reed.y - height * 0.6, x + sway, tip);
  }
  g.stroke({ color: reed.colour, width: 1, alpha: 0.9, cap: 'round' });
  if (reed.cattail) {
    g.ellipse(reed.x + sway, reed.y - height, 1.1, 2.6);
    g.fill({ color: 0x7a5a3a, alpha: 0.95 });
  }
}

/**
 * How much of the tip's sway a point of an upright reed takes: its stems bend
 * as quadratic curves whose middle control point moves 0.3 of the tip.
 */
function reedBend(reed: PondItem): (x: number, y: number) => number {
  return (x, y) => {
    if (reed.cattail && y < reed.y - reed.size + 2.7) return 1;
    const stem = Math.max(0, Math.min((reed.stems ?? 2) - 1, Math.round((x - reed.x) / 1.6 + 1)));
    const top = 1 - stem * 0.12;
    // The height along the stem is 1.2 u (1 - u) + top u^2 of the reed's, rising with u: find u.
    const want = (reed.y - y) / reed.size;
    let lo = 0;
    let hi = 1;
    for (let i = 0; i < 24; i += 1) {
      const u = (lo + hi) / 2;
      if (1.2 * u * (1 - u) + top * u * u < want) lo = u;
      else hi = u;
    }
    const u = (lo + hi) / 2;
    return 0.6 * u * (1 - u) + u * u;
  };
}

export class PondView extends WaterBodyView<PondLayout> {
  private glintShapes: Graphics[] = [];
  private padShapes: Graphics[] = [];
  private bloomShapes: Graphics[] = [];
  /** The growth each pad and bloom was last drawn at, 0 to 1; -1 before the first. */
  private padGrown: number[] = [];
  private bloomGrown: number[] = [];
  /** Reeds sway by bending, so they are redrawn every frame. */
  private readonly reedShapes = new Graphics();
  private readonly reedLayer = redrawnLayer(this.reedShapes);
  private builtFor: PondLayout | undefined;
  /** Shapes made only to be traced into the batch. */
  private partShapes: Graphics[] = [];

  constructor(stroke: Stroke) {
    super(stroke, pondLayout);
    this.detailsEachFrame = false;
  }

  private spread(p: ShorePoint, r: number, reduced: boolean): number {
    return reduced ? 1 : easeOutCubic(clamp((r - p.time - pondSpreadLagMs) / pondSpreadMs));
  }

  /** The shore scaled towards each point's centre by `factor` (and spread), raised `lift` px. */
  private traceShore(r: number, reduced: boolean, factor: number, padding: number, lift: number): void {
    const pts: number[] = [];
    for (const p of this.layout.shore) {
      const k = this.spread(p, r, reduced) * factor;
      const pad = padding * (k > 0 ? 1 : 0);
      pts.push(p.cx + (p.x - p.cx) * k + p.nx * pad, p.cy + (p.y - p.cy) * k + p.ny * pad - lift);
    }
    this.body.poly(pts);
  }

  protected drawBody(r: number, reduced: boolean): void {
    const g = this.body;
    if (!this.layout.shore.some((p) => this.spread(p, r, reduced) > 0)) return;
    const fills: [number, number, number, number, number][] = [
      [1, 3.5, 0, 0xe4f4e8, 0.22],
      [1, 0, 0, 0x86c6d6, 0.62],
      [0.62, 0, 0, 0x62a9c0, 0.2],
      [0.74, 0, 2, 0xe2f4f6, 0.3],
      [0.42, 0, 3, 0xf2fbfa, 0.24],
    ];
    for (const [factor, padding, lift, colour, alpha] of fills) {
      this.traceShore(r, reduced, factor, padding, lift);
      g.fill({ color: colour, alpha });
    }
    this.traceShore(r, reduced, 1, 0, 0);
    g.stroke({ color: 0xf2fcf8, width: 1.4, alpha: 0.5, join: 'round' });
  }

  /** One object per glint, pad and bloom of the layout; they are redrawn only while they grow. */
  private buildDetails(): void {
    this.builtFor = this.layout;
    for (const g of [...this.glintShapes, ...this.padShapes, ...this.bloomShapes]) g.destroy();
    this.glintShapes = this.layout.glints.map((glint) => {
      const g = new Graphics();
      g.moveTo(glint.x - glint.size / 2, glint.y).lineTo(glint.x + glint.size / 2, glint.y);
      g.stroke({ color: 0xffffff, width: 1, alpha: 1, cap: 'round' });
      return g;
    });
    this.padShapes = this.layout.pads.map(() => new Graphics());
    this.bloomShapes = this.layout.blooms.map(() => new Graphics());
    this.padGrown = this.layout.pads.map(() => -1);
    this.bloomGrown = this.layout.blooms.map(() => -1);
    this.moving.addChild(this.detailsLayer, ...this.glintShapes, ...this.padShapes, ...this.bloomShapes, this.reedLayer);
  }

  /** Once every pad, bloom and reed has grown: ripples, glints, bobbing pads, blooms and swaying reeds as parts. */
  protected override settledParts(r: number, reduced: boolean): readonly MovingPart[] | undefined {
    const { pads, blooms, reeds, glints, ripples } = this.layout;
    if (this.builtFor !== this.layout) return undefined;
    if (!reduced) {
      const grown = (items: readonly PondItem[], ms: number) => items.every((item) => r >= item.bornAt + ms);
      if (!grown(pads, padGrowMs) || !grown(blooms, bloomOpenMs) || !grown(reeds, reedGrowMs)) return undefined;
    }
    this.dropPartShapes();
    const parts: MovingPart[] = [];
    for (const ripple of ripples) {
      // Drop and rings live in the first half of the ripple's period.
      const cycle = { period: ripple.size, phase: ripple.phase };
      if (!reduced) parts.push({ shape: { kind: 'traced', context: drop }, x: ripple.x, y: ripple.y - 10, motion: { ...cycle, from: 0, to: 0.1, drift: { x: 0, y: 10 } } });
      for (const lag of ringLags) {
        const ring = { kind: 'ring', rx: 1, ry: 0.55, width: 0.8, colour: 0xf2fcf8, alpha: 0.55 } as const;
        const from = 0.5 * lag;
        if (reduced) {
          const o = clamp((0.6 - lag) / (1 - lag));
          if (o > 0) parts.push({ shape: ring, x: ripple.x, y: ripple.y, alpha: 1 - o, motion: { scale0: 2 + 14 * o } });
        } else parts.push({ shape: ring, x: ripple.x, y: ripple.y, motion: { ...cycle, from, to: 0.5, scale0: 2, scale1: 14, fade: 'out' } });
      }
    }
    glints.forEach((glint, i) => {
      const shape = { kind: 'traced', context: this.glintShapes[i]!.context } as const;
      if (reduced) parts.push({ shape, x: 0, y: 0, alpha: 0.5 * 0.4 });
      else parts.push({ shape, x: 0, y: 0, alpha: 0.5, motion: { wave: { rate: 1.3, phase: glint.phase * 6.28, power: 2 }, alphaBase: 0, alphaGain: 1 } });
    });
    pads.forEach((pad, i) => {
      const shape = { kind: 'traced', context: this.padShapes[i]!.context } as const;
      const bob = reduced ? {} : { wave: { rate: 1.2, phase: pad.phase * 6.28 }, sway: { x: 0, y: 0.6 } };
      parts.push({ shape, x: pad.x, y: pad.y, motion: bob });
    });
    for (const bloom of this.bloomShapes) parts.push({ shape: { kind: 'traced', context: bloom.context }, x: 0, y: 0 });
    for (const reed of reeds) {
      const g = new Graphics();
      traceReed(g, reed, reed.size, 0);
      const bend = reedBend(reed);
      if (reduced) parts.push({ shape: { kind: 'traced', context: g.context }, x: 0, y: 0 });
      else
        parts.push({ shape: { kind: 'traced', context: g.context }, x: 0, y: 0, bend, motion: { wave: { rate: 1.6, phase: reed.phase * 6.28 }, sway: { x: reedSwayPx, y: 0 } } });
      this.partShapes.push(g);
    }
    return parts;
  }

  private dropPartShapes(): void {
    for (const g of this.partShapes) g.destroy();
    this.partShapes = [];
  }

  override destroy(): void {
    this.dropPartShapes();
    super.destroy();
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    if (this.builtFor !== this.layout) this.buildDetails();
    const g = this.details;
    g.clear();
    const grown = (bornAt: number, ms: number) => (reduced ? 1 : clamp((r - bornAt) / ms));
    for (const ripple of this.layout.ripples) {
      const t = reduced ? 0.3 : (((a / ripple.size + ripple.phase) % 1) + 1) % 1;
      if (t > 0.5) continue;
      const k = t / 0.5;
      if (k < 0.2 && !reduced) {
        g.circle(ripple.x, ripple.y - 10 * (1 - k / 0.2), 1.2);
        g.fill({ color: 0xf2fcf8, alpha: 0.8 });
      }
      for (const lag of ringLags) {
        const o = clamp((k - lag) / (1 - lag));
        if (o <= 0) continue;
        g.ellipse(ripple.x, ripple.y, 2 + 14 * o, (2 + 14 * o) * 0.55);
        g.stroke({ color: 0xf2fcf8, width: 0.8, alpha: 0.55 * (1 - o) });
      }
    }
    this.layout.glints.forEach((glint, i) => {
      const bright = reduced ? 0.4 : Math.max(0, Math.sin(a * 1.3 + glint.phase * 6.28)) ** 2;
      this.glintShapes[i]!.alpha = 0.5 * bright;
    });
    this.layout.pads.forEach((pad, i) => {
      const k = grown(pad.bornAt, padGrowMs);
      const shape = this.padShapes[i]!;
      shape.visible = k > 0;
      if (k <= 0) return;
      if (this.padGrown[i] !== k) {
        this.padGrown[i] = k;
        const size = pad.size * easeOutBack(k);
        const notch = pad.phase * Math.PI * 2;
        shape.clear();
        shape.moveTo(0, 0);
        shape.arc(0, 0, size, notch + 0.35, notch + Math.PI * 2 - 0.35);
        shape.closePath();
        shape.fill({ color: pad.colour, alpha: 0.95 });
        shape.moveTo(0, 0).lineTo(Math.cos(notch + Math.PI) * size * 0.8, Math.sin(notch + Math.PI) * size * 0.8);
        shape.stroke({ color: 0x5f9a6a, width: 0.6, alpha: 0.6 });
      }
      const bob = reduced ? 0 : Math.sin(a * 1.2 + pad.phase * 6.28) * 0.6;
      shape.position.set(pad.x, pad.y + bob);
    });
    this.layout.blooms.forEach((bloom, b) => {
      const k = grown(bloom.bornAt, bloomOpenMs);
      const shape = this.bloomShapes[b]!;
      shape.visible = k > 0;
      if (k <= 0 || this.bloomGrown[b] === k) return;
      this.bloomGrown[b] = k;
      const open = easeOutCubic(k);
      shape.clear();
      for (let i = 0; i < 7; i += 1) {
        const angle = (i / 7) * Math.PI * 2 + bloom.phase * 6.28;
        const reach = bloom.size * open;
        shape.ellipse(bloom.x + Math.cos(angle) * reach * 0.55, bloom.y + Math.sin(angle) * reach * 0.55, reach * 0.5, reach * 0.28);
      }
      shape.fill({ color: bloom.colour, alpha: 0.9 });
      shape.circle(bloom.x, bloom.y, bloom.size * 0.25 * open);
      shape.fill({ color: 0xf5d36a, alpha: 0.95 });
    });
    // Reeds sway by bending, so they are redrawn.
    const reeds = this.reedShapes;
    reeds.clear();
    for (const reed of this.layout.reeds) {
      const k = grown(reed.bornAt, reedGrowMs);
      if (k <= 0) continue;
      const sway = reduced ? 0 : Math.sin(a * 1.6 + reed.phase * 6.28) * reedSwayPx;
      traceReed(reeds, reed, reed.size * easeOutCubic(k), sway);
    }
    hideWhenEmpty(reeds, this.reedLayer);
  }
}

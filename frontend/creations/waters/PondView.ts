import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack, easeOutCubic } from '../contract/easing';
import { pondLayout, pondSpreadLagMs, pondSpreadMs, type PondLayout, type ShorePoint } from './pondLayout';
import { hideWhenEmpty } from './hideWhenEmpty';
import { redrawnLayer } from './movingLayer';
import { WaterBodyView } from './WaterBodyView';

/** Pads grow over padGrowMs, blooms open over bloomOpenMs and reeds grow over reedGrowMs. */
const padGrowMs = 600;
const bloomOpenMs = 900;
const reedGrowMs = 600;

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
      for (const lag of [0, 0.25]) {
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
      const height = reed.size * easeOutCubic(k);
      const sway = reduced ? 0 : Math.sin(a * 1.6 + reed.phase * 6.28) * 1.5;
      for (let s = 0; s < (reed.stems ?? 2); s += 1) {
        const x = reed.x + (s - 1) * 1.6;
        reeds.moveTo(x, reed.y).quadraticCurveTo(x + sway * 0.3, reed.y - height * 0.6, x + sway, reed.y - height * (1 - s * 0.12));
      }
      reeds.stroke({ color: reed.colour, width: 1, alpha: 0.9, cap: 'round' });
      if (reed.cattail) {
        reeds.ellipse(reed.x + sway, reed.y - height, 1.1, 2.6);
        reeds.fill({ color: 0x7a5a3a, alpha: 0.95 });
      }
    }
    hideWhenEmpty(reeds, this.reedLayer);
  }
}

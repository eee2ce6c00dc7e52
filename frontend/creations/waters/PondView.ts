import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutBack, easeOutCubic } from '../contract/easing';
import { pondLayout, pondSpreadLagMs, pondSpreadMs, type PondLayout, type ShorePoint } from './pondLayout';
import { WaterBodyView } from './WaterBodyView';

/** Pads grow over padGrowMs, blooms open over bloomOpenMs and reeds grow over reedGrowMs. */
const padGrowMs = 600;
const bloomOpenMs = 900;
const reedGrowMs = 600;

export class PondView extends WaterBodyView<PondLayout> {
  constructor(stroke: Stroke) {
    super(stroke, pondLayout);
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

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    const g = this.details;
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
    for (const glint of this.layout.glints) {
      const bright = reduced ? 0.4 : Math.max(0, Math.sin(a * 1.3 + glint.phase * 6.28)) ** 2;
      g.moveTo(glint.x - glint.size / 2, glint.y).lineTo(glint.x + glint.size / 2, glint.y);
      g.stroke({ color: 0xffffff, width: 1, alpha: 0.5 * bright, cap: 'round' });
    }
    for (const pad of this.layout.pads) {
      const k = grown(pad.bornAt, padGrowMs);
      if (k <= 0) continue;
      const size = pad.size * easeOutBack(k);
      const bob = reduced ? 0 : Math.sin(a * 1.2 + pad.phase * 6.28) * 0.6;
      const notch = pad.phase * Math.PI * 2;
      g.moveTo(pad.x, pad.y + bob);
      g.arc(pad.x, pad.y + bob, size, notch + 0.35, notch + Math.PI * 2 - 0.35);
      g.closePath();
      g.fill({ color: pad.colour, alpha: 0.95 });
      g.moveTo(pad.x, pad.y + bob).lineTo(pad.x + Math.cos(notch + Math.PI) * size * 0.8, pad.y + bob + Math.sin(notch + Math.PI) * size * 0.8);
      g.stroke({ color: 0x5f9a6a, width: 0.6, alpha: 0.6 });
    }
    for (const bloom of this.layout.blooms) {
      const k = grown(bloom.bornAt, bloomOpenMs);
      if (k <= 0) continue;
      const open = easeOutCubic(k);
      for (let i = 0; i < 7; i += 1) {
        const angle = (i / 7) * Math.PI * 2 + bloom.phase * 6.28;
        const reach = bloom.size * open;
        g.ellipse(bloom.x + Math.cos(angle) * reach * 0.55, bloom.y + Math.sin(angle) * reach * 0.55, reach * 0.5, reach * 0.28);
      }
      g.fill({ color: bloom.colour, alpha: 0.9 });
      g.circle(bloom.x, bloom.y, bloom.size * 0.25 * open);
      g.fill({ color: 0xf5d36a, alpha: 0.95 });
    }
    for (const reed of this.layout.reeds) {
      const k = grown(reed.bornAt, reedGrowMs);
      if (k <= 0) continue;
      const height = reed.size * easeOutCubic(k);
      const sway = reduced ? 0 : Math.sin(a * 1.6 + reed.phase * 6.28) * 1.5;
      for (let s = 0; s < (reed.stems ?? 2); s += 1) {
        const x = reed.x + (s - 1) * 1.6;
        g.moveTo(x, reed.y).quadraticCurveTo(x + sway * 0.3, reed.y - height * 0.6, x + sway, reed.y - height * (1 - s * 0.12));
      }
      g.stroke({ color: reed.colour, width: 1, alpha: 0.9, cap: 'round' });
      if (reed.cattail) {
        g.ellipse(reed.x + sway, reed.y - height, 1.1, 2.6);
        g.fill({ color: 0x7a5a3a, alpha: 0.95 });
      }
    }
  }
}

import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { HeldShapesView, heldShape, placeHeld, type HeldFrame } from './HeldShapesView';
import { snowLayout, type DriftPoint, type SnowLayout } from './snowLayout';

const growLagMs = 40;
const growMs = 800;
/** The drift keeps piling up to 12% more, with this time constant, ms. */
const pileMs = 2500;
const pileShare = 0.12;
/** The drift is redrawn until this long after the last point, ms. */
const driftSettleMs = 13_000;
const stopFadeMs = 3000;

export class SnowView extends HeldShapesView<SnowLayout> {
  private readonly driftShapes: Graphics;
  /** Sparkles, then flakes. */
  private readonly air = new Container();
  private readonly across = new GraphicsContext().moveTo(-1, 0).lineTo(1, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 });
  private readonly upright = new GraphicsContext().moveTo(0, -1).lineTo(0, 1).stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 });
  private sparkles: (readonly [Graphics, Graphics])[] = [];
  private flakes: Graphics[] = [];
  private driftDrawnFor: SnowLayout | undefined;
  private driftSettled = false;

  constructor(stroke: Stroke) {
    super(stroke, snowLayout, 170);
    this.driftShapes = this.layer();
    this.container.addChild(this.air);
  }

  protected shape({ layout }: HeldFrame<SnowLayout>): void {
    for (const child of this.air.removeChildren()) child.destroy();
    this.sparkles = layout.sparkles.map(() => [heldShape(this.air, this.across), heldShape(this.air, this.upright)] as const);
    this.flakes = layout.flakes.map((flake) => {
      const g = new Graphics();
      g.alpha = 0;
      if (flake.star) {
        for (let k = 0; k < 3; k += 1) {
          const a = (k * Math.PI) / 3;
          const dx = Math.cos(a) * flake.size * 1.6;
          const dy = Math.sin(a) * flake.size * 1.6;
          g.moveTo(-dx, -dy).lineTo(dx, dy);
        }
        g.stroke({ color: 0xffffff, width: 0.7, alpha: 0.95 });
      } else g.circle(0, 0, flake.size).fill({ color: 0xffffff, alpha: 0.9 });
      this.air.addChild(g);
      return g;
    });
  }

  protected move({ layout, elapsed, t, reduced }: HeldFrame<SnowLayout>): void {
    if (this.driftDrawnFor !== layout || !this.driftSettled || reduced) {
      this.driftDrawnFor = layout;
      this.driftSettled = !reduced && elapsed > layout.endTime + driftSettleMs;
      this.driftShapes.clear();
      this.drawDrift(layout, elapsed, reduced);
    }
    const sparkles = layout.sparkles;
    for (let i = 0; i < sparkles.length; i += 1) {
      const sparkle = sparkles[i]!;
      const cross = this.sparkles[i]!;
      const across = cross[0];
      const upright = cross[1];
      const tw = elapsed < sparkle.bornAt ? 0 : reduced ? 0.6 : Math.max(0, Math.sin(2.4 * t + sparkle.phase)) ** 4;
      const shown = tw < 0.05 ? 0 : tw;
      const h = 1 + 2 * tw;
      placeHeld(across, sparkle.x, sparkle.y, shown, h, 1);
      placeHeld(upright, sparkle.x, sparkle.y, shown, 1, h);
    }
    const flakes = layout.flakes;
    for (let i = 0; i < flakes.length; i += 1) {
      const flake = flakes[i]!;
      const shape = this.flakes[i]!;
      const age = elapsed - flake.bornAt;
      const stopFade = reduced ? 1 : clamp(1 - (elapsed - flake.stopsAt) / stopFadeMs);
      if (age <= 0 || stopFade <= 0) {
        shape.alpha = 0;
        continue;
      }
      const f = reduced ? flake.phase : (((age / flake.cycle + flake.phase) % 1) + 1) % 1;
      const fade = Math.min(clamp(f / 0.12), clamp((1 - f) / 0.2)) * stopFade;
      const x = flake.x + Math.sin(2 * Math.PI * f * 1.5 + flake.phase * 6) * flake.swirl;
      const y = flake.y - flake.fall + flake.fall * f;
      const turn = !flake.star ? 0 : reduced ? flake.phase : flake.phase * 6 + 0.8 * (age / 1000);
      placeHeld(shape, x, y, fade, 1, 1, turn);
    }
  }

  override destroy(): void {
    super.destroy();
    this.across.destroy();
    this.upright.destroy();
  }

  private drawDrift(layout: SnowLayout, elapsed: number, reduced: boolean): void {
    const g = this.driftShapes;
    const grown = (p: DriftPoint) => {
      if (reduced) return 1.12;
      const since = elapsed - p.time - growLagMs;
      if (since <= 0) return 0;
      return easeOutCubic(clamp(since / growMs)) * (1 + pileShare * (1 - Math.exp(-since / pileMs)));
    };
    const shown = layout.drift.filter((p) => grown(p) > 0);
    if (shown.length < 2) return;
    const outline = (upShare: number, downShare: number, dy: number) => {
      const top: number[] = [];
      const bottom: number[] = [];
      for (const p of shown) {
        const k = grown(p);
        top.push(p.x + p.nx * p.up * k * upShare, p.y + p.ny * p.up * k * upShare + dy);
        bottom.unshift(p.x - p.nx * p.down * k * downShare, p.y - p.ny * p.down * k * downShare + dy);
      }
      return [...top, ...bottom];
    };
    g.poly(outline(0.9, 1.1, 4), true).fill({ color: 0xaeb8e6, alpha: 0.45 });
    g.poly(outline(0.95, 1.05, 2), true).fill({ color: 0xa4b0e2, alpha: 0.5 });
    g.poly(outline(1, 1, 0), true)
      .fill({ color: 0xcbd5ef, alpha: 1 })
      .stroke({ color: 0xb9c3ea, width: 1, alpha: 0.9 });
    g.poly(outline(0.85, -0.1, -1), true).fill({ color: 0xe4eaf8, alpha: 0.9 });
    g.poly(outline(0.55, -0.25, -2), true).fill({ color: 0xffffff, alpha: 0.85 });
    for (const fold of layout.folds) {
      const run = shown.slice(fold.from, fold.to + 1);
      if (run.length < 2) continue;
      for (const [colour, shift] of [
        [0x8493d4, 0],
        [0x7f8fd0, 1.2],
      ] as const) {
        run.forEach((p, j) => {
          const off = p.down * grown(p) * fold.depth;
          const x = p.x - p.nx * off;
          const y = p.y - p.ny * off + shift;
          if (j === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        });
        g.stroke({ color: colour, width: 1, alpha: 0.45, cap: 'round' });
      }
      run.forEach((p, j) => {
        const off = p.up * grown(p) * fold.depth * 0.6;
        if (j === 0) g.moveTo(p.x + p.nx * off, p.y + p.ny * off);
        else g.lineTo(p.x + p.nx * off, p.y + p.ny * off);
      });
      g.stroke({ color: 0xffffff, width: 1, alpha: 0.7, cap: 'round' });
    }
  }
}

import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { DiscSprites } from '../drawing/DiscSprites';
import { easeOutCubic } from '../drawing/easing';
import { traceBand, traceLine } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { PhaseSteps } from './PhaseSteps';
import { sandGrowMs, sandLagMs, sandLayout, type SandLayout, type SandSample } from './sandLayout';

const ripples = [-0.55, -0.1, 0.35];
/** Settled ripples creep through this many steps a cycle: each moves them under half a pixel. */
const rippleSteps = 24;

export class SandView extends GroundView<SandLayout> {
  private rippleSteps: PhaseSteps | undefined;
  /** The settled grains, one sprite each in one batch, glittering by their alphas. */
  private grainSprites: DiscSprites | undefined;
  /** Half-widths of the shown samples as last drawn. */
  private widths: number[] = [];
  private shown: SandSample[] = [];

  constructor(stroke: Stroke) {
    super(stroke, sandLayout);
    this.finalWhenReduced = false;
    // Ripples drift a fraction of a pixel a second: ten steps a second is smooth.
    this.liveStepMs = 100;
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    this.shown = this.layout.samples.filter((s) => e >= s.time + sandLagMs);
    this.widths = this.shown.map((s) => s.width * easeOutCubic(clamp((e - s.time - sandLagMs) / sandGrowMs)));
    const shown = this.shown;
    const w = this.widths;
    if (shown.length === 1) {
      g.ellipse(shown[0]!.x, shown[0]!.y, 1.1 * w[0]!, 0.6 * w[0]!).fill({ color: 0xe0ca94, alpha: 0.6 });
      return;
    }
    if (
      traceBand(
        g,
        shown,
        (i) => 1.35 * w[i]!,
        (i) => 1.35 * w[i]!,
      )
    )
      g.fill({ color: 0xe8d8ad, alpha: 0.22 });
    if (
      traceBand(
        g,
        shown,
        (i) => w[i]!,
        (i) => w[i]!,
      )
    )
      g.fill({ color: 0xe0ca94, alpha: 0.55 });
    if (traceLine(g, shown, (i) => 0.85 * w[i]!)) g.stroke({ color: 0xf6ead0, width: 1.2, alpha: 0.7 });
  }

  protected override drawLive({ e, s }: GroundFrame): void {
    const g = this.live;
    const shown = this.shown;
    const w = this.widths;
    const { phase } = this.layout;
    for (const at of ripples) {
      const across = (i: number) => at * w[i]! + 1.3 * Math.sin(0.13 * shown[i]!.distance + phase + 0.25 * s);
      if (traceLine(g, shown, across)) g.stroke({ color: 0xb89b62, width: 0.8, alpha: 0.5 });
    }
    for (const grain of this.layout.grains) {
      if (e < grain.born) continue;
      const k = clamp((e - grain.born) / sandGrowMs);
      const alpha = (s === 0 ? 0.6 : 0.5 + 0.35 * Math.sin(1.2 * s + grain.phase)) * k * 0.8;
      g.circle(grain.x, grain.y, grain.radius * k).fill({ color: 0xb28f55, alpha });
    }
  }

  /** The ripples drawn once at each step of their creep, and the grains as sprites of one disc that glitter by their alphas. */
  protected override buildTouches(): boolean {
    const shown = this.shown;
    const w = this.widths;
    const { phase } = this.layout;
    this.rippleSteps = new PhaseSteps(rippleSteps, (g, shift) => {
      for (const at of ripples) {
        if (traceLine(g, shown, (i) => at * w[i]! + 1.3 * Math.sin(0.13 * shown[i]!.distance + phase + shift))) g.stroke({ color: 0xb89b62, width: 0.8, alpha: 0.5 });
      }
    });
    this.touches.addChild(this.rippleSteps.node);
    // The pool is made in the touches, so that it draws with its layer's disc textures.
    this.grainSprites?.destroy();
    this.grainSprites = new DiscSprites();
    this.touches.addChild(this.grainSprites.container);
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    this.rippleSteps?.show(0.25 * s);
    const sprites = this.grainSprites;
    if (!sprites) return;
    sprites.begin();
    for (const grain of this.layout.grains) sprites.place('dot', grain.x, grain.y, grain.radius, grain.radius, 0xb28f55, (0.5 + 0.35 * Math.sin(1.2 * s + grain.phase)) * 0.8);
    sprites.end();
  }

  override destroy(): void {
    this.grainSprites?.destroy();
    super.destroy();
  }
}

import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { HeldShapesView, heldShape, placeHeld, type HeldFrame } from './HeldShapesView';
import { snowDrift } from './snowDrift';
import { snowLayout, type SnowLayout } from './snowLayout';
import type { StrandMesh } from './strandMesh';

const stopFadeMs = 3000;

export class SnowView extends HeldShapesView<SnowLayout> {
  /** The drift, grown and piled up by its shader from the clock. */
  private readonly driftLayer = new Container();
  private drift: StrandMesh | undefined;
  /** Sparkles, then flakes. */
  private readonly air = new Container();
  private readonly across = new GraphicsContext().moveTo(-1, 0).lineTo(1, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 });
  private readonly upright = new GraphicsContext().moveTo(0, -1).lineTo(0, 1).stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 });
  private sparkles: (readonly [Graphics, Graphics])[] = [];
  private flakes: Graphics[] = [];

  constructor(stroke: Stroke) {
    super(stroke, snowLayout, 170);
    this.container.addChild(this.driftLayer);
    this.container.addChild(this.air);
  }

  protected shape({ layout }: HeldFrame<SnowLayout>): void {
    this.drift?.destroy();
    this.drift = snowDrift(layout);
    if (this.drift) this.driftLayer.addChild(this.drift.mesh);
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
    this.drift?.time(elapsed, t);
    this.drift?.knobs(reduced ? 1 : 0, 0, 0, 0);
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
    this.drift?.destroy();
    super.destroy();
    this.across.destroy();
    this.upright.destroy();
  }
}

import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { candleLayout, type CandleFlame } from './candleLayout';
import { traceTeardrop } from './fireShapes';

const growMs = 450;

export class CandleView extends RedrawnView<readonly CandleFlame[]> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, candleLayout, 90);
    this.glow = this.layer();
    this.fire = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, t, worldTime, reduced }: RedrawFrame<readonly CandleFlame[]>): void {
    const { glow, fire } = this;
    for (const flame of layout) {
      const g = reduced ? 1 : easeOutCubic(clamp((elapsed - flame.bornAt) / growMs));
      if (g <= 0) continue;
      const wind = this.windAt(flame.x, flame.y, worldTime, reduced);
      const flicker = 1 + 0.07 * Math.sin(t * flame.rate + flame.phase) + 0.04 * Math.sin(2.3 * t * flame.rate);
      const height = flame.height * g * flicker * (1 - 0.2 * wind.y);
      const w = (flame.width / 2) * g;
      const sway = 2.6 * Math.sin(0.7 * t * flame.rate + flame.phase);
      const base = flame.y - 3;
      const tip = flame.x + flame.lean + sway + 0.9 * height * wind.x;
      for (let k = 0; k < 5; k += 1) {
        glow.circle(flame.x, base - 0.42 * height, height * (1.15 - 0.2 * k)).fill({ color: 0xf4bd6c, alpha: 0.022 * g });
      }
      fire
        .moveTo(flame.x, flame.y + 2)
        .lineTo(flame.x, flame.y - 3)
        .stroke({ color: 0x4a3a2c, width: 1.2, alpha: g });
      traceTeardrop(fire, flame.x, base, tip, height, w);
      fire.fill({ color: 0xe9902f, alpha: 0.8 * g });
      traceTeardrop(fire, flame.x, base, (flame.x + tip) / 2, 0.72 * height, 0.62 * w);
      fire.fill({ color: 0xf6c75a, alpha: 0.92 * g });
      traceTeardrop(fire, flame.x, base, flame.x, 0.38 * height, 0.32 * w);
      fire.fill({ color: 0xfff1c6, alpha: 0.95 * g });
      fire.ellipse(flame.x, flame.y - 4, 0.42 * w * 2, 0.3 * w * 2).fill({ color: 0x6f9bd1, alpha: 0.55 * g });
    }
  }
}

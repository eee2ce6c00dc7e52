import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { floatingLayout, type FloatingFlame } from './floatingLayout';

const sizeMs = 650;
const liftMs = 1100;
const riseMs = 5000;
/** Bob and sway calm down to 60% with this time constant, s. */
const calmSeconds = 14;

export class FloatingView extends RedrawnView<readonly FloatingFlame[]> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, floatingLayout, 140);
    this.glow = this.layer();
    this.fire = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, worldTime, reduced }: RedrawFrame<readonly FloatingFlame[]>): void {
    const { glow, fire } = this;
    for (const flame of layout) {
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      if (a <= 0) continue;
      const t = reduced ? 0 : a / 1000;
      const size = easeOutCubic(clamp(a / sizeMs));
      const lifted = flame.lift * easeOutCubic(clamp(a / liftMs)) + flame.rise * easeOutCubic(clamp(a / riseMs));
      const calm = 0.6 + 0.4 * Math.exp(-t / calmSeconds);
      const sway = reduced ? 0 : flame.swayReach * calm * Math.sin(flame.swayRate * t + flame.phase);
      const swayVelocity = reduced ? 0 : flame.swayReach * calm * flame.swayRate * Math.cos(flame.swayRate * t + flame.phase);
      const bob = reduced ? 0 : flame.bobReach * calm * Math.sin(flame.bobRate * t + 2 * flame.phase);
      const wind = this.windAt(flame.x, flame.y, worldTime, reduced);
      const flicker = reduced ? 1 : 1 + 0.06 * Math.sin(flame.flickerRate * t + flame.phase) + 0.035 * Math.sin(2.3 * flame.flickerRate * t);
      const radius = flame.radius * size;
      const height = flame.height * size * flicker;
      const x = flame.x + sway + 40 * wind.x;
      const y = flame.y - lifted + bob + 30 * wind.y;
      const tipX = x + flame.lean - 1.4 * swayVelocity + 0.25 * radius * Math.sin(0.6 * t * flame.flickerRate + flame.phase) + 0.6 * height * wind.x;
      for (let k = 0; k < 6; k += 1) glow.circle(x, y - 0.3 * height, radius * (1.2 + 0.7 * k)).fill({ color: 0xf8cf80, alpha: 0.035 * size });
      const layers = [
        [1, flame.warmth > 0.5 ? 0xea8c3c : 0xeea04a, 0.68],
        [0.66, 0xf8cc62, 0.82],
        [0.36, 0xfff3cf, 0.94],
      ] as const;
      for (const [share, colour, alpha] of layers) {
        const r = radius * share;
        const top = y - height * share;
        const tx = x + (tipX - x) * share;
        fire.moveTo(x - r, y);
        fire.bezierCurveTo(x - r, y - 0.9 * r, tx - 0.4 * r, top + 0.35 * height * share, tx, top);
        fire.bezierCurveTo(tx + 0.4 * r, top + 0.35 * height * share, x + r, y - 0.9 * r, x + r, y);
        fire.arc(x, y, r, 0, Math.PI);
        fire.closePath().fill({ color: colour, alpha: alpha * Math.min(1, size * 1.5) });
      }
      for (let k = -1; k <= 1; k += 1) {
        const sx = tipX + k * 0.35 * radius;
        const wave = reduced ? 0 : Math.sin(3 * t + k + flame.phase);
        fire.moveTo(sx, y - height - 3).quadraticCurveTo(sx + 1.5 * wave, y - height - 6, sx, y - height - 9);
      }
      fire.stroke({ color: 0xfff1d0, width: 0.8, alpha: 0.3 * size });
    }
  }
}

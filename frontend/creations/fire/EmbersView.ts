import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { drawRevealedPath } from '../contract/drawRevealedPath';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { embersLayout, type Ember } from './embersLayout';

const growMs = 300;
/** Sparks rise this far above their ember's tip, px. */
const sparkRisePx = 28;

export class EmbersView extends RedrawnView<readonly Ember[]> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, embersLayout, 80);
    this.glow = this.layer();
    this.fire = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, t, worldTime, reduced }: RedrawFrame<readonly Ember[]>): void {
    const { glow, fire } = this;
    const shownAt = reduced ? Infinity : elapsed;
    drawRevealedPath(glow, this.stroke, shownAt, 0xe6a164, 9, 0.08);
    drawRevealedPath(fire, this.stroke, shownAt, 0xc7844e, 2.2, 0.75);
    for (const ember of layout) {
      const g = reduced ? 1 : clamp((elapsed - ember.bornAt) / growMs);
      if (g <= 0) continue;
      const flicker = reduced ? 1 : 0.8 + 0.2 * Math.sin(3.7 * t + ember.phase);
      const wind = this.windAt(ember.x, ember.y, worldTime, reduced);
      const u = ember.radius * g;
      const h = ember.height * g * flicker;
      const sway = reduced ? 0 : 4 * Math.sin(2.9 * t + ember.phase);
      const { x, y } = ember;
      const tipX = x + sway + 0.8 * h * wind.x;
      glow.circle(x, y - 0.25 * h, 4 * u).fill({ color: 0xedbc68, alpha: 0.06 * g });
      fire.moveTo(x - u, y);
      fire.bezierCurveTo(x - 2 * u, y - 0.4 * h, tipX - u, y - 0.8 * h, tipX, y - h);
      fire.bezierCurveTo(tipX + u, y - 0.65 * h, x + 2 * u, y - 0.25 * h, x + u, y);
      fire.closePath().fill({ color: 0xe89355, alpha: 0.6 * g });
      fire.ellipse(x, y - 0.7 * u, 0.7 * u, 1.4 * u).fill({ color: 0xf3c267, alpha: 0.9 * g });
      for (let k = 0; k < ember.sparks; k += 1) {
        const f = ((((t * 1000) / ember.cycle + ember.phase / (2 * Math.PI) + k / ember.sparks) % 1) + 1) % 1;
        const rise = f * (h + sparkRisePx);
        const sx = tipX + ember.drift * f + 45 * wind.x * f;
        const sy = y - h * 0.6 - rise + 30 * wind.y * f;
        fire.circle(sx, sy, Math.max(0.3, 1.2 * (1 - f)) * g).fill({ color: k % 2 === 0 ? 0xf0b853 : 0xd9904b, alpha: 0.9 * (1 - f) * g });
      }
    }
  }
}

import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { mixColour } from '../contract/mixColour';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { sparksLayout, stillSparkCap, type SparksLayout } from './sparksLayout';

const gravityPxS2 = 48;
const flashMs = 360;
/** Under reduced motion every spark is held at this share of its flight. */
const stillFlight = 0.38;
/** Specks settle to 60% brightness with this time constant, s. */
const speckSettleSeconds = 9;

/** The colour of a spark at flight fraction f: white-hot to deep red. */
function heat(f: number): number {
  if (f < 0.25) return mixColour(0xfff3cf, 0xffcb55, f / 0.25);
  if (f < 0.6) return mixColour(0xffcb55, 0xf58a2a, (f - 0.25) / 0.35);
  return mixColour(0xf58a2a, 0xd64e30, (f - 0.6) / 0.4);
}

export class SparksView extends RedrawnView<SparksLayout> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, sparksLayout, 260);
    this.glow = this.layer();
    this.fire = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, worldTime, reduced }: RedrawFrame<SparksLayout>): void {
    const { glow, fire } = this;
    for (const speck of layout.specks) {
      const a = reduced ? Infinity : elapsed - speck.bornAt;
      if (a <= 0) continue;
      const s = a / 1000;
      const pulse = reduced ? 0.6 : (0.5 + 0.5 * Math.sin(2.2 * s + speck.phase)) ** 2;
      const bright = reduced ? 0.6 : (0.6 + 0.4 * Math.exp(-s / speckSettleSeconds)) * clamp(a / 300);
      glow.circle(speck.x, speck.y, 3 * speck.size).fill({ color: 0xf58a2a, alpha: 0.15 * bright });
      fire.circle(speck.x, speck.y, speck.size).fill({ color: 0xffcb55, alpha: (0.45 + 0.45 * pulse) * bright });
    }
    if (!reduced) {
      for (const flash of layout.flashes) {
        const a = elapsed - flash.bornAt;
        if (a <= 0 || a >= flashMs) continue;
        const strength = (1 - a / flashMs) ** 2 * flash.strength;
        glow.circle(flash.x, flash.y, 14).fill({ color: 0xffcb55, alpha: 0.12 * strength });
        glow.circle(flash.x, flash.y, 7).fill({ color: 0xffe3a2, alpha: 0.25 * strength });
        fire.circle(flash.x, flash.y, 2.5).fill({ color: 0xffffff, alpha: 0.6 * strength });
      }
    }
    const sparks = reduced ? layout.sparks.slice(0, stillSparkCap) : layout.sparks;
    for (const spark of sparks) {
      const f = reduced ? stillFlight : (elapsed - spark.bornAt) / spark.life;
      if (f <= 0 || f >= 1) continue;
      const s = (f * spark.life) / 1000;
      const lifeS = spark.life / 1000;
      const travel = (spark.speed * lifeS * (1 - (1 - f) ** 3)) / 3;
      const dx = Math.cos(spark.angle);
      const dy = Math.sin(spark.angle);
      const wind = this.windAt(spark.x, spark.y, worldTime, reduced);
      const x = spark.x + dx * travel + 30 * s * s * wind.x;
      const y = spark.y + dy * travel + 0.5 * gravityPxS2 * s * s + 20 * s * s * wind.y;
      const twinkle = reduced ? 1 : 0.78 + 0.22 * Math.sin(40 * s + spark.spin * 3);
      const alpha = clamp(16 * s) * Math.min(1, 2.2 * (1 - f)) * twinkle;
      if (alpha <= 0.01) continue;
      const colour = heat(f);
      const vx = dx * spark.speed * (1 - f) ** 2;
      const vy = dy * spark.speed * (1 - f) ** 2 + gravityPxS2 * s;
      const v = Math.hypot(vx, vy) || 1;
      if (f < 0.6) {
        for (const [k, share] of [4, 2.6, 1.6].entries()) glow.circle(x, y, spark.radius * share).fill({ color: colour, alpha: (0.05 + 0.04 * k) * alpha });
      }
      if (spark.big) {
        const turn = spark.angle + spark.spin * s;
        const half = spark.radius * 2.2;
        fire
          .moveTo(x - Math.cos(turn) * half, y - Math.sin(turn) * half)
          .lineTo(x + Math.cos(turn) * half, y + Math.sin(turn) * half)
          .stroke({ color: colour, width: spark.radius * 0.8, alpha, cap: 'round' });
      } else {
        const length = spark.tail * clamp(v / 180, 0.3, 1);
        const tx = x - (vx / v) * length;
        const ty = y - (vy / v) * length;
        const nx = (-vy / v) * spark.radius * 0.7;
        const ny = (vx / v) * spark.radius * 0.7;
        fire.poly([x + nx, y + ny, tx, ty, x - nx, y - ny], true).fill({ color: colour, alpha: 0.7 * alpha });
        fire.circle(x, y, spark.radius).fill({ color: colour, alpha });
      }
      if (f < 0.6) fire.circle(x, y, spark.radius * 0.45).fill({ color: 0xffffff, alpha });
    }
  }
}

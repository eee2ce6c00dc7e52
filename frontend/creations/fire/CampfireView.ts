import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { campfireLayout, type CampfireLayout } from './campfireLayout';
import { overshoot, traceFlame } from './fireShapes';

/** Flames, their glow and rising sparks stay this close to the stroke, px. */
const reachPx = 160;

export class CampfireView extends RedrawnView<CampfireLayout> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, campfireLayout, reachPx);
    this.glow = this.layer();
    this.fire = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, t: _t, worldTime, reduced }: RedrawFrame<CampfireLayout>): void {
    const { glow, fire } = this;
    for (const coal of layout.coals) {
      const a = reduced ? Infinity : elapsed - coal.bornAt;
      if (!reduced && a <= 0) continue;
      const t = reduced ? 0 : a / 1000;
      const f = clamp(a / 350);
      const p = 0.65 + 0.35 * Math.sin(t * coal.rate + coal.phase);
      const r = coal.radius;
      fire.ellipse(coal.x, coal.y, 1.35 * r, 0.85 * r).fill({ color: 0xe9843c, alpha: 0.62 * f });
      fire.ellipse(coal.x, coal.y - 0.1 * r, 0.85 * r, 0.5 * r).fill({ color: 0xf8bd62, alpha: (0.4 + 0.45 * p) * f });
      fire.circle(coal.x, coal.y - 0.15 * r, 0.3 * r).fill({ color: 0xfff0c4, alpha: 0.7 * p * f });
    }
    for (const flame of layout.flames) {
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      if (a <= 0) continue;
      const t = reduced ? 0 : a / 1000;
      const c = clamp(a / 600);
      const breathing = 1 + 0.05 * Math.sin(2.3 * t + 0.05 * flame.x);
      const d = flame.reach * overshoot(c) * breathing;
      const mainWidth = flame.tongues[0]!.width;
      for (let k = 0; k < 4; k += 1) {
        glow
          .circle(flame.x, flame.y - d * (0.42 - 0.04 * k), (0.5 * d + mainWidth) * (1.5 - 0.3 * k) + 5)
          .fill({ color: k === 3 ? 0xffe0a0 : 0xf4b968, alpha: 0.022 * c });
      }
      const wind = this.windAt(flame.x, flame.y, worldTime, reduced);
      flame.tongues.forEach((tongue, i) => {
        const ci = clamp((a - 80 * i) / 600);
        if (ci <= 0) return;
        const l = 1 + 0.09 * Math.sin(t * tongue.rate + tongue.phase) + 0.05 * Math.sin(2.7 * t * tongue.rate + 1.7 * tongue.phase);
        const u = reduced ? 0 : 0.18 * Math.max(0, Math.sin(0.37 * t * tongue.rate + 3 * tongue.phase)) ** 6;
        const height = tongue.height * overshoot(ci) * (l + u);
        const base = flame.x + tongue.dx;
        const sway = 0.55 * tongue.width * Math.sin(0.8 * t * tongue.rate + tongue.phase);
        const tip = base + tongue.lean + sway + 0.8 * height * wind.x;
        const g = reduced ? 0 : 0.4 * tongue.width * Math.sin(1.3 * t * tongue.rate + 2 * tongue.phase);
        traceFlame(fire, base, flame.y, tip, height, tongue.width, g);
        fire.fill({ color: 0xee9a4a, alpha: 0.5 * ci });
        traceFlame(fire, base, flame.y, 0.6 * tip + 0.4 * base, 0.72 * height, 0.66 * tongue.width, 0.7 * g);
        fire.fill({ color: 0xf8c868, alpha: 0.62 * ci });
        traceFlame(fire, base, flame.y, base + 0.3 * (tip - base), 0.38 * height, 0.34 * tongue.width, 0.3 * g);
        fire.fill({ color: 0xfff0c9, alpha: 0.72 * ci });
      });
    }
    layout.sparks.forEach((spark, index) => {
      const a = reduced ? Infinity : elapsed - spark.bornAt;
      if (a <= 0) return;
      const f = clamp(a / 400);
      const q = reduced ? 0.15 + 0.07 * index : (((a / spark.cycle + spark.phase) % 1) + 1) % 1;
      if (q > 0.55) return;
      const c = q / 0.55;
      const wind = this.windAt(spark.x, spark.y, worldTime, reduced);
      const x = spark.x + spark.drift * c + 2.5 * Math.sin(6 * c + 6 * spark.phase) + 60 * c * wind.x;
      const y = spark.y - 0.85 * spark.rise * c * (2 - c) + 40 * c * wind.y;
      const strength = (1 - c) ** 1.2 * f;
      fire.circle(x, y, 2.8 * spark.size).fill({ color: 0xf8c868, alpha: 0.16 * strength });
      fire.circle(x, y, spark.size * (1 - 0.5 * c)).fill({ color: 0xffe3a2, alpha: 0.85 * strength });
    });
  }
}

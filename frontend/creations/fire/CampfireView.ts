import { Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { DiscSprites } from '../drawing/DiscSprites';
import { PosedView } from '../drawing/PosedView';
import { campfireLayout, type CampfireLayout } from './campfireLayout';
import { overshoot } from './fireShapes';
import { poseFlame } from './flameParts';
import { FlameTextures } from './flameSprites';

/** Flames, their glow and rising sparks stay this close to the stroke, px. */
const reachPx = 160;

/** A tongue's three nested flames: share of its height and width, share of its tip's sideways move, colour, alpha. */
const layers = [
  [1, 1, 1, 0xee9a4a, 0.5],
  [0.72, 0.66, 0.6, 0xf8c868, 0.62],
  [0.38, 0.34, 0.3, 0xfff0c9, 0.72],
] as const;

/**
 * The campfire: every flame is a pair of sprites of the view's flame
 * textures, every glow, coal and spark a disc sprite, placed by position,
 * scale, skew, tint and alpha, so that a burning fire draws no shapes and
 * its sprites share a few textures, one batch.
 */
export class CampfireView extends PosedView<CampfireLayout, Environment> implements CreationView {
  /** The flames' glows, then the coals, as discs placed each frame. */
  private readonly embers = new DiscSprites();
  private readonly fire = new Container();
  private readonly sparks = new DiscSprites();
  private readonly flames = new FlameTextures();

  constructor(stroke: Stroke) {
    super(stroke, campfireLayout, reachPx);
    this.container.addChild(this.embers.container, this.fire, this.sparks.container);
  }

  protected build(layout: CampfireLayout): void {
    for (const child of this.fire.removeChildren()) child.destroy({ children: true });
    for (const flame of layout.flames) {
      for (const tongue of flame.tongues) {
        for (const [up, across, , colour, alpha] of layers) {
          const shape = this.flames.flame(across * tongue.width, up * tongue.height, alpha, colour);
          shape.position.set(flame.x + tongue.dx, flame.y);
          this.fire.addChild(shape);
        }
      }
    }
  }

  override destroy(): void {
    this.embers.destroy();
    this.sparks.destroy();
    super.destroy();
    this.flames.destroy();
  }

  protected pose(layout: CampfireLayout, elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const embers = this.embers;
    embers.begin();
    for (const flame of layout.flames) {
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      const c = clamp(a / 600);
      if (c <= 0) continue;
      const s = Math.max(0.01, overshoot(c) * (1 + 0.05 * Math.sin(2.3 * (reduced ? 0 : a / 1000) + 0.05 * flame.x)));
      const d = flame.reach;
      const w = flame.tongues[0]!.width;
      // Four faint discs, centred above the flame's base, breathing about it.
      for (let k = 0; k < 4; k += 1) {
        const r = ((0.5 * d + w) * (1.5 - 0.3 * k) + 5) * s;
        embers.place('dot', flame.x, flame.y - d * (0.42 - 0.04 * k) * s, r, r, k === 3 ? 0xffe0a0 : 0xf4b968, 0.022 * c);
      }
    }
    for (const coal of layout.coals) {
      const a = reduced ? Infinity : elapsed - coal.bornAt;
      const f = clamp(a / 350);
      if (f <= 0) continue;
      const t = reduced ? 0 : a / 1000;
      const p = 0.65 + 0.35 * Math.sin(t * coal.rate + coal.phase);
      const r = coal.radius;
      embers.place('dot', coal.x, coal.y, 1.35 * r, 0.85 * r, 0xe9843c, 0.62 * f);
      embers.place('dot', coal.x, coal.y - 0.1 * r, 0.85 * r, 0.5 * r, 0xf8bd62, (0.4 + 0.45 * p) * f);
      // the white heart pulses with the glow, from nearly out to full
      embers.place('dot', coal.x, coal.y - 0.15 * r, 0.3 * r, 0.3 * r, 0xfff0c4, 0.7 * p * f);
    }
    embers.end();
    const tongues = this.fire.children;
    let n = 0;
    for (let j = 0; j < layout.flames.length; j += 1) {
      const flame = layout.flames[j]!;
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      const t = reduced ? 0 : a / 1000;
      const windX = env ? env.wind(flame.x, flame.y, worldTime).x : 0;
      for (let i = 0; i < flame.tongues.length; i += 1) {
        const tongue = flame.tongues[i]!;
        const first = n;
        n += layers.length;
        const ci = clamp((a - 80 * i) / 600);
        for (let j = first; j < n; j += 1) tongues[j]!.visible = ci > 0;
        if (ci <= 0) continue;
        const l = 1 + 0.09 * Math.sin(t * tongue.rate + tongue.phase) + 0.05 * Math.sin(2.7 * t * tongue.rate + 1.7 * tongue.phase);
        const u = reduced ? 0 : 0.18 * Math.max(0, Math.sin(0.37 * t * tongue.rate + 3 * tongue.phase)) ** 6;
        const k = overshoot(ci) * (l + u);
        const height = tongue.height * k;
        const sway = 0.55 * tongue.width * Math.sin(0.8 * t * tongue.rate + tongue.phase);
        const lean = tongue.lean + sway + 0.8 * height * windX;
        // Each flame's tip moves its share of `lean` px sideways: a skew of the upright shape.
        for (let j = 0; j < layers.length; j += 1) {
          const [up, , share] = layers[j]!;
          const shape = tongues[first + j]!;
          poseFlame(shape, up * tongue.height, 1, k, share * lean);
          shape.alpha = ci;
        }
      }
    }
    const sparks = this.sparks;
    sparks.begin();
    for (let index = 0; index < layout.sparks.length; index += 1) {
      const spark = layout.sparks[index]!;
      const a = reduced ? Infinity : elapsed - spark.bornAt;
      const q = reduced ? 0.15 + 0.07 * index : (((a / spark.cycle + spark.phase) % 1) + 1) % 1;
      if (!(a > 0 && q <= 0.55)) continue;
      const c = q / 0.55;
      const wind = env?.wind(spark.x, spark.y, worldTime);
      const x = spark.x + spark.drift * c + 2.5 * Math.sin(6 * c + 6 * spark.phase) + 60 * c * (wind ? wind.x : 0);
      const y = spark.y - 0.85 * spark.rise * c * (2 - c) + 40 * c * (wind ? wind.y : 0);
      const alpha = (1 - c) ** 1.2 * clamp(a / 400);
      const s = 1 - 0.5 * c;
      sparks.place('dot', x, y, 2.8 * spark.size * s, 2.8 * spark.size * s, 0xf8c868, 0.16 * alpha);
      sparks.place('dot', x, y, spark.size * s, spark.size * s, 0xffe3a2, 0.85 * alpha);
    }
    sparks.end();
    return reduced;
  }
}

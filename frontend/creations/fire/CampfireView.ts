import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { HeldPictures } from '../drawing/HeldPicture';
import { PosedView } from '../drawing/PosedView';
import { campfireLayout, type CampfireLayout, type Flame } from './campfireLayout';
import { overshoot, traceFlame } from './fireShapes';
import { poseFlame } from './flameParts';

/** Flames, their glow and rising sparks stay this close to the stroke, px. */
const reachPx = 160;

/** A tongue's three nested flames: share of its height and width, share of its tip's sideways move, colour, alpha. */
const layers = [
  [1, 1, 1, 0xee9a4a, 0.5],
  [0.72, 0.66, 0.6, 0xf8c868, 0.62],
  [0.38, 0.34, 0.3, 0xfff0c9, 0.72],
] as const;

/** One of a tongue's flames at full size, its base at the origin, tip straight up. */
function layerShape(height: number, width: number, [up, across, , color, alpha]: (typeof layers)[number]): Graphics {
  const g = new Graphics();
  traceFlame(g, 0, 0, 0, up * height, across * width, 0);
  return g.fill({ color, alpha });
}

/** A flame's four glow discs at full height, centred on its base. */
function glowShape(flame: Flame): Graphics {
  const g = new Graphics();
  const d = flame.reach;
  const w = flame.tongues[0]!.width;
  for (let k = 0; k < 4; k += 1) g.circle(0, -d * (0.42 - 0.04 * k), (0.5 * d + w) * (1.5 - 0.3 * k) + 5).fill({ color: k === 3 ? 0xffe0a0 : 0xf4b968, alpha: 0.022 });
  return g;
}

/**
 * The campfire: every flame, coal and spark is a shape built once per layout
 * and animated by position, scale, skew and alpha, so that a burning fire
 * costs no shapes rebuilt per frame.
 */
export class CampfireView extends PosedView<CampfireLayout, Environment> implements CreationView {
  private readonly glow = new Container();
  private readonly coals = new Container();
  private readonly fire = new Container();
  private readonly sparks = new Container();
  /** Grown flames and coals, kept as textures while they flicker by their transforms. */
  private readonly pictures = new HeldPictures(1);
  /** The glows breathe by their scale: kept at twice their size, so the breath never crosses a resolution step. */
  private readonly glowPictures = new HeldPictures(2);

  constructor(stroke: Stroke) {
    super(stroke, campfireLayout, reachPx);
    this.container.addChild(this.glow, this.coals, this.fire, this.sparks);
  }

  protected build(layout: CampfireLayout): void {
    for (const layer of [this.glow, this.coals, this.fire, this.sparks]) for (const child of layer.removeChildren()) child.destroy();
    for (const flame of layout.flames) {
      const glow = glowShape(flame);
      glow.position.set(flame.x, flame.y);
      this.glow.addChild(glow);
      for (const tongue of flame.tongues) {
        for (const layer of layers) {
          const shape = layerShape(tongue.height, tongue.width, layer);
          shape.position.set(flame.x + tongue.dx, flame.y);
          this.fire.addChild(shape);
        }
      }
    }
    for (const coal of layout.coals) {
      const r = coal.radius;
      const base = new Graphics().ellipse(0, 0, 1.35 * r, 0.85 * r).fill({ color: 0xe9843c, alpha: 0.62 });
      const hot = new Graphics().ellipse(0, -0.1 * r, 0.85 * r, 0.5 * r).fill({ color: 0xf8bd62, alpha: 0.85 });
      const heart = new Graphics().circle(0, -0.15 * r, 0.3 * r).fill({ color: 0xfff0c4, alpha: 0.7 });
      for (const shape of [base, hot, heart]) shape.position.set(coal.x, coal.y);
      this.coals.addChild(base, hot, heart);
    }
    for (const spark of layout.sparks) {
      const g = new Graphics()
        .circle(0, 0, 2.8 * spark.size)
        .fill({ color: 0xf8c868, alpha: 0.16 })
        .circle(0, 0, spark.size)
        .fill({ color: 0xffe3a2, alpha: 0.85 });
      this.sparks.addChild(g);
    }
  }

  protected pose(layout: CampfireLayout, elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const coalShapes = this.coals.children;
    for (let i = 0; i < layout.coals.length; i += 1) {
      const coal = layout.coals[i]!;
      const a = reduced ? Infinity : elapsed - coal.bornAt;
      const t = reduced ? 0 : a / 1000;
      const f = clamp(a / 350);
      const p = 0.65 + 0.35 * Math.sin(t * coal.rate + coal.phase);
      coalShapes[3 * i]!.alpha = f;
      coalShapes[3 * i + 1]!.alpha = ((0.4 + 0.45 * p) / 0.85) * f;
      // the white heart pulses with the glow, from nearly out to full
      coalShapes[3 * i + 2]!.alpha = p * f;
      for (let k = 3 * i; k < 3 * i + 3; k += 1) this.pictures.hold(coalShapes[k]!, true);
    }
    const glows = this.glow.children;
    const tongues = this.fire.children;
    let n = 0;
    for (let j = 0; j < layout.flames.length; j += 1) {
      const flame = layout.flames[j]!;
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      const t = reduced ? 0 : a / 1000;
      const c = clamp(a / 600);
      const breathing = 1 + 0.05 * Math.sin(2.3 * t + 0.05 * flame.x);
      const glow = glows[j]!;
      glow.alpha = c;
      glow.scale.set(Math.max(0.01, overshoot(c) * breathing));
      this.glowPictures.hold(glow, c >= 1);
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
          this.pictures.hold(shape, ci >= 1);
        }
      }
    }
    const sparkShapes = this.sparks.children;
    for (let index = 0; index < layout.sparks.length; index += 1) {
      const spark = layout.sparks[index]!;
      const shape = sparkShapes[index]!;
      const a = reduced ? Infinity : elapsed - spark.bornAt;
      const q = reduced ? 0.15 + 0.07 * index : (((a / spark.cycle + spark.phase) % 1) + 1) % 1;
      shape.visible = a > 0 && q <= 0.55;
      if (!shape.visible) continue;
      const c = q / 0.55;
      const wind = env?.wind(spark.x, spark.y, worldTime);
      shape.position.set(
        spark.x + spark.drift * c + 2.5 * Math.sin(6 * c + 6 * spark.phase) + 60 * c * (wind ? wind.x : 0),
        spark.y - 0.85 * spark.rise * c * (2 - c) + 40 * c * (wind ? wind.y : 0),
      );
      shape.alpha = (1 - c) ** 1.2 * clamp(a / 400);
      shape.scale.set(1 - 0.5 * c);
    }
    return reduced;
  }
}

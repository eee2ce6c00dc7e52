import { Container, Graphics, Sprite, Texture } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { DiscSprites } from '../drawing/DiscSprites';
import { PosedView } from '../drawing/PosedView';
import { easeOutCubic } from '../drawing/easing';
import { emptyLayers, poseFlame } from './flameParts';
import { floatingLayout, type FloatingFlame } from './floatingLayout';

const sizeMs = 650;
const liftMs = 1100;
const riseMs = 5000;
/** Bob and sway calm down to 60% with this time constant, s. */
const calmSeconds = 14;
const reachPx = 140;
/** Each flame's three nested shapes, bottom first: share of its size, alpha. */
const shares = [1, 0.66, 0.36] as const;
const alphas = [0.68, 0.82, 0.94] as const;
/** Parts of one flame in the fire layer: three shapes and three wisps. */
const partsPerFlame = 6;

/** One of a flame's nested shapes at full size, its round bottom's centre at the origin, tip straight up. */
function flameShape(flame: FloatingFlame, layer: number): Graphics {
  const share = shares[layer]!;
  const r = flame.radius * share;
  const top = -flame.height * share;
  const colour = layer === 0 ? (flame.warmth > 0.5 ? 0xea8c3c : 0xeea04a) : layer === 1 ? 0xf8cc62 : 0xfff3cf;
  return new Graphics()
    .moveTo(-r, 0)
    .bezierCurveTo(-r, -0.9 * r, -0.4 * r, top + 0.35 * flame.height * share, 0, top)
    .bezierCurveTo(0.4 * r, top + 0.35 * flame.height * share, r, -0.9 * r, r, 0)
    .arc(0, 0, r, 0, Math.PI)
    .closePath()
    .fill({ color: colour, alpha: alphas[layer]! });
}

/**
 * Floating flames: each flame's nested shapes and wisps are built once per
 * layout and its glow is discs placed each frame; they lift, bob, sway and
 * flicker by position, scale, skew, rotation and alpha.
 */
export class FloatingView extends PosedView<readonly FloatingFlame[], Environment> implements CreationView {
  private readonly glow = new DiscSprites();
  private readonly fire = new Container();

  constructor(stroke: Stroke) {
    super(stroke, floatingLayout, reachPx);
    this.container.addChild(this.glow.container, this.fire);
  }

  protected build(layout: readonly FloatingFlame[]): void {
    emptyLayers([this.fire]);
    for (const flame of layout) {
      for (let layer = 0; layer < shares.length; layer += 1) this.fire.addChild(flameShape(flame, layer));
      // A wisp: a line 0.8 px wide from 3 px below its place to 3 px above it.
      for (let k = 0; k < 3; k += 1) {
        const wisp = new Container();
        const line = new Sprite({ texture: Texture.WHITE, anchor: 0.5 });
        line.scale.set(0.8 / Texture.WHITE.width, 6 / Texture.WHITE.height);
        line.tint = 0xfff1d0;
        line.alpha = 0.3;
        wisp.addChild(line);
        this.fire.addChild(wisp);
      }
    }
  }

  protected pose(layout: readonly FloatingFlame[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const glows = this.glow;
    glows.begin();
    const parts = this.fire.children;
    for (let i = 0; i < layout.length; i += 1) {
      const flame = layout[i]!;
      const a = reduced ? Infinity : elapsed - flame.bornAt;
      const shown = a > 0;
      for (let p = 0; p < partsPerFlame; p += 1) parts[partsPerFlame * i + p]!.visible = shown;
      if (!shown) continue;
      const t = reduced ? 0 : a / 1000;
      const size = easeOutCubic(clamp(a / sizeMs));
      const lifted = flame.lift * easeOutCubic(clamp(a / liftMs)) + flame.rise * easeOutCubic(clamp(a / riseMs));
      const calm = 0.6 + 0.4 * Math.exp(-t / calmSeconds);
      const sway = reduced ? 0 : flame.swayReach * calm * Math.sin(flame.swayRate * t + flame.phase);
      const swayVelocity = reduced ? 0 : flame.swayReach * calm * flame.swayRate * Math.cos(flame.swayRate * t + flame.phase);
      const bob = reduced ? 0 : flame.bobReach * calm * Math.sin(flame.bobRate * t + 2 * flame.phase);
      const wind = env?.wind(flame.x, flame.y, worldTime);
      const windX = wind ? wind.x : 0;
      const windY = wind ? wind.y : 0;
      const flicker = reduced ? 1 : 1 + 0.06 * Math.sin(flame.flickerRate * t + flame.phase) + 0.035 * Math.sin(2.3 * flame.flickerRate * t);
      const radius = flame.radius * size;
      const height = flame.height * size * flicker;
      const x = flame.x + sway + 40 * windX;
      const y = flame.y - lifted + bob + 30 * windY;
      const lean = flame.lean - 1.4 * swayVelocity + 0.25 * radius * Math.sin(0.6 * t * flame.flickerRate + flame.phase) + 0.6 * height * windX;
      // Six faint discs about a point above the flame's bottom, growing with it.
      for (let k = 0; k < 6; k += 1) {
        const rk = flame.radius * (1.2 + 0.7 * k) * size;
        glows.place('dot', x, y - 0.3 * height, rk, rk, 0xf8cf80, 0.035);
      }
      const fade = Math.min(1, size * 1.5);
      for (let layer = 0; layer < shares.length; layer += 1) {
        const shape = parts[partsPerFlame * i + layer]!;
        shape.position.set(x, y);
        poseFlame(shape, flame.height * shares[layer]!, size, size * flicker, lean * shares[layer]!);
        shape.alpha = fade;
      }
      for (let k = -1; k <= 1; k += 1) {
        const wisp = parts[partsPerFlame * i + 4 + k]!;
        const wave = reduced ? 0 : Math.sin(3 * t + k + flame.phase);
        wisp.position.set(x + lean + k * 0.35 * radius, y - height - 6);
        wisp.rotation = -0.25 * wave;
        wisp.alpha = size;
      }
    }
    glows.end();
    return reduced;
  }

  override destroy(): void {
    this.glow.destroy();
    super.destroy();
  }
}

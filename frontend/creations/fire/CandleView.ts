import { Container, Sprite, Texture } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { DiscSprites } from '../drawing/DiscSprites';
import { discTexturePx } from '../drawing/DiscTextures';
import { PosedView } from '../drawing/PosedView';
import { easeOutCubic } from '../drawing/easing';
import { candleLayout, type CandleFlame } from './candleLayout';
import { emptyLayers, poseFlame } from './flameParts';
import { FlameTextures } from './flameSprites';

const growMs = 450;
const reachPx = 90;
/** Each flame's three nested teardrops: share of height and width, share of the lean, colour, alpha. */
const drops = [
  [1, 1, 1, 0xe9902f, 0.8],
  [0.72, 0.62, 0.5, 0xf6c75a, 0.92],
  [0.38, 0.32, 0, 0xfff1c6, 0.95],
] as const;

/**
 * Candle flames: each flame's glow, wick, teardrops and blue base are sprites
 * of a few textures, one batch, built once per layout, that flicker and lean
 * by scale, skew and alpha.
 */
export class CandleView extends PosedView<readonly CandleFlame[], Environment> implements CreationView {
  /** The flames' glows, discs placed each frame; their disc texture is the blue bases' too. */
  private readonly glow = new DiscSprites();
  private readonly fire = new Container();
  /** `traceTeardrop`'s outline. */
  private readonly drops = new FlameTextures(
    [
      [-1.1, -0.25, -0.7, -0.75, 0, -1],
      [0.7, -0.75, 1.1, -0.25, 1, 0],
    ],
    0.6,
  );
  /** The disc texture the blue bases were given. */
  private dot: Texture | undefined;

  constructor(stroke: Stroke) {
    super(stroke, candleLayout, reachPx);
    this.container.addChild(this.glow.container, this.fire);
  }

  protected build(layout: readonly CandleFlame[]): void {
    emptyLayers([this.fire]);
    this.dot = undefined;
    for (const flame of layout) {
      const base = flame.y - 3;
      // The wick: a line 1.2 px wide from 2 px below the flame's foot to 3 px above it.
      const wick = new Sprite({ texture: Texture.WHITE, anchor: { x: 0.5, y: 0 } });
      wick.tint = 0x4a3a2c;
      wick.position.set(flame.x, flame.y - 3);
      wick.scale.set(1.2 / Texture.WHITE.width, 5 / Texture.WHITE.height);
      this.fire.addChild(wick);
      for (const [up, across, , colour, alpha] of drops) {
        const drop = this.drops.flame(flame.width * across, up * flame.height, alpha, colour);
        drop.position.set(flame.x, base);
        this.fire.addChild(drop);
      }
      // The blue base: a disc in a node of its own, posed by the node's scale.
      const blue = new Container();
      const disc = new Sprite({ anchor: 0.5 });
      disc.tint = 0x6f9bd1;
      disc.alpha = 0.55;
      disc.scale.set((0.84 * flame.width) / discTexturePx, (0.6 * flame.width) / discTexturePx);
      blue.position.set(flame.x, flame.y - 4);
      blue.addChild(disc);
      this.fire.addChild(blue);
    }
  }

  override destroy(): void {
    this.glow.destroy();
    super.destroy();
    this.drops.destroy();
  }

  protected pose(layout: readonly CandleFlame[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    const glows = this.glow;
    glows.begin();
    const dot = glows.texture('dot');
    const newDot = dot !== this.dot;
    this.dot = dot;
    const parts = this.fire.children;
    for (let i = 0; i < layout.length; i += 1) {
      const flame = layout[i]!;
      const g = reduced ? 1 : easeOutCubic(clamp((elapsed - flame.bornAt) / growMs));
      const shown = g > 0;
      const blue = parts[5 * i + 4]!;
      if (newDot) (blue.children[0] as Sprite).texture = dot;
      for (let p = 0; p < 5; p += 1) parts[5 * i + p]!.visible = shown;
      if (!shown) continue;
      const wind = env?.wind(flame.x, flame.y, worldTime);
      const windX = wind ? wind.x : 0;
      const windY = wind ? wind.y : 0;
      const flicker = 1 + 0.07 * Math.sin(t * flame.rate + flame.phase) + 0.04 * Math.sin(2.3 * t * flame.rate);
      const up = g * flicker * (1 - 0.2 * windY);
      const height = flame.height * up;
      const lean = flame.lean + 2.6 * Math.sin(0.7 * t * flame.rate + flame.phase) + 0.9 * height * windX;
      // Five faint discs about a point above the base, breathing with the flame.
      for (let k = 0; k < 5; k += 1) {
        const r = flame.height * (1.15 - 0.2 * k) * up;
        glows.place('dot', flame.x, flame.y - 3 - 0.42 * flame.height * up, r, r, 0xf4bd6c, 0.022 * g);
      }
      parts[5 * i]!.alpha = g;
      for (let d = 0; d < drops.length; d += 1) {
        const [share, , leanShare] = drops[d]!;
        const drop = parts[5 * i + 1 + d]!;
        poseFlame(drop, share * flame.height, g, up, leanShare * lean);
        drop.alpha = g;
      }
      blue.scale.set(g);
      blue.alpha = g;
    }
    glows.end();
    return reduced;
  }
}

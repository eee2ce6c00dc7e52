import { Container, Sprite } from 'pixi.js';
import type { SpriteKind, SpritePoolLike } from './InkStyle';
import { spriteTexturePx, type SpriteTextures } from './spriteTextures';

/** Sprites a layer may show in one frame; the rest of that frame's are dropped. */
export const spritesPerLayer = 260;

class SpriteLayer {
  readonly container = new Container();
  private readonly sprites: Sprite[] = [];
  used = 0;

  constructor(private readonly additive: boolean) {}

  /** The next free sprite of this frame, or none once the layer is full. */
  take(): Sprite | undefined {
    if (this.used >= spritesPerLayer) return undefined;
    let sprite = this.sprites[this.used];
    if (!sprite) {
      sprite = new Sprite();
      sprite.anchor.set(0.5);
      if (this.additive) sprite.blendMode = 'add';
      this.sprites.push(sprite);
      this.container.addChild(sprite);
    }
    this.used += 1;
    sprite.visible = true;
    return sprite;
  }

  /** Hides the sprites this frame did not use. */
  hideRest(): void {
    for (let i = this.used; i < this.sprites.length; i += 1) this.sprites[i]!.visible = false;
  }

  get shown(): number {
    return this.used;
  }
}

/**
 * The inks' sprites: a `normal` layer and an additive `light` layer, each of
 * at most 260 sprites a frame, made as needed and reused frame after frame.
 */
export class SpritePool implements SpritePoolLike {
  private readonly normalLayer = new SpriteLayer(false);
  private readonly lightLayer = new SpriteLayer(true);
  readonly normal = this.normalLayer.container;
  readonly light = this.lightLayer.container;

  constructor(private readonly textures: SpriteTextures) {}

  /** Starts a frame: every sprite is free again. */
  begin(): void {
    this.normalLayer.used = 0;
    this.lightLayer.used = 0;
  }

  put(kind: SpriteKind, x: number, y: number, width: number, height: number, alpha: number, tint: number, rotation = 0, light = false): void {
    if (!(alpha > 0.004) || !(width > 0.1) || !(height > 0.1)) return;
    const a = 1 - (1 - Math.min(1, alpha)) ** 1.6;
    const grow = kind === 'glow' ? 1.18 : 1.12;
    const w = width * grow;
    const h = height * grow;
    if (kind !== 'glow') {
      const r = Math.round(((tint >> 16) & 0xff) * 0.42);
      const g = Math.round(((tint >> 8) & 0xff) * 0.4);
      const b = Math.round((tint & 0xff) * 0.55);
      this.place(this.normalLayer, kind, x, y, w * 1.3, h * 1.3, a * 0.55, (r << 16) | (g << 8) | b, rotation);
    }
    this.place(light ? this.lightLayer : this.normalLayer, kind, x, y, w, h, a, tint, rotation);
  }

  /** Ends a frame: hides what it did not use. */
  end(): void {
    this.normalLayer.hideRest();
    this.lightLayer.hideRest();
  }

  /** Sprites shown this frame on each layer. */
  counts(): { normal: number; light: number } {
    return { normal: this.normalLayer.shown, light: this.lightLayer.shown };
  }

  private place(layer: SpriteLayer, kind: SpriteKind, x: number, y: number, w: number, h: number, alpha: number, tint: number, rotation: number): void {
    const sprite = layer.take();
    if (!sprite) return;
    const texture = this.textures.texture(kind);
    if (sprite.texture !== texture) sprite.texture = texture;
    sprite.position.set(x, y);
    sprite.scale.set(w / (texture.width || spriteTexturePx), h / (texture.height || spriteTexturePx));
    sprite.rotation = rotation;
    sprite.alpha = alpha;
    sprite.tint = tint;
  }
}

import { Container, Sprite, type Texture } from 'pixi.js';
import { discTexturePx, DiscTextures, type DiscKind } from './DiscTextures';
import { DrawingLayer } from './DrawingLayer';

/**
 * A pool of sprites of disc textures that only grows. Each frame places the
 * sprites it needs from the first on and `end` hides the rest, so a frame that
 * places no more than the last makes no display object and changes only
 * numbers on the sprites. The textures are those of the drawing layer the pool
 * hangs in; a pool in no layer makes its own and frees them with itself.
 */
export class DiscSprites {
  readonly container = new Container();
  private used = 0;
  private own: DiscTextures | undefined;

  /** Starts a frame: every sprite is free again. */
  begin(): void {
    this.used = 0;
  }

  /** The disc textures the pool draws with now. */
  get textures(): DiscTextures {
    const layer = DrawingLayer.of(this.container);
    if (layer && !layer.discs.destroyed) return layer.discs;
    return (this.own ??= new DiscTextures());
  }

  /** The disc texture of `kind` the pool draws with now. */
  texture(kind: DiscKind): Texture {
    return this.textures.texture(kind);
  }

  /** Shows the next sprite: a disc of `kind` of radii (rx, ry) px at (x, y), turned by `rotation`. */
  place(kind: DiscKind, x: number, y: number, rx: number, ry: number, tint: number, alpha: number, rotation = 0): void {
    const texture = this.texture(kind);
    const pool = this.container.children as Sprite[];
    let sprite = pool[this.used];
    if (!sprite) {
      sprite = new Sprite({ texture, anchor: 0.5 });
      this.container.addChild(sprite);
    } else if (sprite.texture !== texture) sprite.texture = texture;
    this.used += 1;
    sprite.position.set(x, y);
    sprite.scale.set((2 * rx) / discTexturePx, (2 * ry) / discTexturePx);
    sprite.rotation = rotation;
    sprite.tint = tint;
    sprite.alpha = alpha;
    if (!sprite.visible) sprite.visible = true;
  }

  /** Ends a frame: the sprites not placed are hidden. */
  end(): void {
    const pool = this.container.children;
    for (let i = this.used; i < pool.length; i += 1) if (pool[i]!.visible) pool[i]!.visible = false;
  }

  /** How many sprites the last frame placed. */
  get shown(): number {
    return this.used;
  }

  /** Frees the sprites, and the textures the pool made for itself. */
  destroy(): void {
    if (!this.container.destroyed) this.container.destroy({ children: true });
    this.own?.destroy();
    this.own = undefined;
  }
}

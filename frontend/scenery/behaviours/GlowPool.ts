import type { Container, Sprite } from 'pixi.js';
import { glowSprite } from '../glowSprite';
import type { SceneGeometry } from '../SceneGeometry';

/** White glow sprites handed out each frame and tinted; the pool only grows, unused ones hide. */
export class GlowPool {
  private used = 0;
  private readonly sprites: Sprite[] = [];

  constructor(
    private readonly parent: Container,
    private readonly geometry: SceneGeometry,
  ) {}

  begin(): void {
    this.used = 0;
  }

  /** A glow `width` by `height` px centred on (x, y). */
  place(x: number, y: number, width: number, height: number, alpha: number, tint: number): Sprite {
    let sprite = this.sprites[this.used];
    if (!sprite) {
      sprite = this.geometry.markRuntime(glowSprite(this.geometry, '255,255,255', 1, 1, 1));
      this.parent.addChild(sprite);
      this.sprites.push(sprite);
    }
    this.used += 1;
    sprite.visible = alpha > 0;
    sprite.position.set(x, y);
    sprite.width = width;
    sprite.height = height;
    sprite.alpha = alpha;
    sprite.tint = tint;
    return sprite;
  }

  end(): void {
    for (let i = this.used; i < this.sprites.length; i += 1) this.sprites[i]!.visible = false;
  }
}

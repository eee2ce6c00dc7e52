import { BufferImageSource, Container, Sprite, Texture } from 'pixi.js';

/** Side of the shared disc textures, px. */
export const glowTexturePx = 128;
const texturePx = glowTexturePx;
/** Samples per pixel side, for smooth edges. */
const samples = 3;

const shared: { cone?: Texture; solid?: Texture } = {};

function discTexture(alphaAt: (f: number) => number): Texture {
  const size = texturePx;
  const data = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; y += 1) {
    for (let x = 0; x < size; x += 1) {
      let alpha = 0;
      for (let sy = 0; sy < samples; sy += 1) {
        for (let sx = 0; sx < samples; sx += 1) {
          alpha += alphaAt(Math.hypot(x + (sx + 0.5) / samples - size / 2, y + (sy + 0.5) / samples - size / 2) / (size / 2));
        }
      }
      const a = Math.round((255 * alpha) / (samples * samples));
      data.set([a, a, a, a], (y * size + x) * 4);
    }
  }
  return new Texture({ source: new BufferImageSource({ resource: data, width: size, height: size, alphaMode: 'premultiplied-alpha' }) });
}

/**
 * The soft glow of many concentric translucent discs of shrinking radius,
 * alphas adding toward the centre: alpha 1 - f at the fraction f of the
 * radius. Made once, shared by every light and never freed.
 */
export function glowTexture(): Texture {
  shared.cone ??= discTexture((f) => Math.max(0, 1 - f));
  return shared.cone;
}

/** A plain white disc, shared and never freed. */
export function dotTexture(): Texture {
  shared.solid ??= discTexture((f) => (f > 1 ? 0 : 1));
  return shared.solid;
}

/**
 * A pool of glow and dot sprites that only grows. Each frame places the
 * sprites it needs from the first on; the rest are hidden. A frame that
 * places as many as the last changes only numbers on the sprites.
 */
export class GlowSprites {
  readonly container = new Container();
  private used = 0;

  begin(): void {
    this.used = 0;
  }

  /**
   * `softGlow`: a stack of discs or ellipses of radii (rx, ry) shrinking to
   * nothing whose alphas add up to `alpha` at the centre; turned by `rotation`.
   */
  glow(x: number, y: number, rx: number, ry: number, tint: number, alpha: number, rotation = 0): void {
    this.place(glowTexture(), x, y, rx, ry, tint, alpha, rotation);
  }

  /**
   * A stack of n discs whose radii run from `outer` down to `inner`, each of
   * `alphaEach`: the glow of their sum.
   */
  stack(x: number, y: number, outer: number, n: number, tint: number, alphaEach: number): void {
    this.place(glowTexture(), x, y, outer, outer, tint, n * alphaEach, 0);
  }

  /** A solid disc. */
  dot(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.place(dotTexture(), x, y, radius, radius, tint, alpha, 0);
  }

  private place(texture: Texture, x: number, y: number, rx: number, ry: number, tint: number, alpha: number, rotation: number): void {
    if (!(alpha > 0.002) || !(rx > 0.05) || !(ry > 0.05)) return;
    const pool = this.container.children as Sprite[];
    let sprite = pool[this.used];
    if (!sprite) {
      sprite = new Sprite({ texture, anchor: 0.5 });
      this.container.addChild(sprite);
    } else if (sprite.texture !== texture) sprite.texture = texture;
    this.used += 1;
    sprite.position.set(x, y);
    sprite.scale.set((2 * rx) / texturePx, (2 * ry) / texturePx);
    sprite.rotation = rotation;
    sprite.tint = tint;
    sprite.alpha = Math.min(1, alpha);
    if (!sprite.visible) sprite.visible = true;
  }

  end(): void {
    const pool = this.container.children;
    for (let i = this.used; i < pool.length; i += 1) if (pool[i]!.visible) pool[i]!.visible = false;
  }

  /** How many sprites the last frame placed. */
  get shown(): number {
    return this.used;
  }
}

import { BufferImageSource, Container, Sprite, Texture } from 'pixi.js';

/** Side of the soft disc texture, px. */
const texturePx = 128;
/** Samples per pixel side, for smooth ring edges. */
const samples = 4;

const shared: { soft?: Texture; solid?: Texture } = {};

/** A white disc texture, alpha by the distance from the centre (0 to 1, past 1 outside), smoothed over each pixel. */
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
 * Six white discs of radius k / 6 (k = 6 down to 1) laid over each other, each
 * at alpha 1 / 6: made once and never freed, and shown tinted and scaled.
 */
export function softDiscTexture(): Texture {
  // how many of the six discs cover a point decides its alpha
  shared.soft ??= discTexture((f) => (f > 1 ? 0 : 1 - (5 / 6) ** (6 - Math.max(0, Math.ceil(6 * f) - 1))));
  return shared.soft;
}

/** One white disc, made once and never freed. */
export function solidDiscTexture(): Texture {
  shared.solid ??= discTexture((f) => (f > 1 ? 0 : 1));
  return shared.solid;
}

/**
 * The soft discs and dots of one view: a pool of sprites of the shared textures that
 * only grows. Each frame places the discs it needs from the first on and
 * hides the rest, so no display object is made once the pool is big enough.
 */
export class SoftDiscs {
  readonly container = new Container();
  private used = 0;

  /** Starts a frame: every disc is free again. */
  begin(): void {
    this.used = 0;
  }

  /** A soft disc of six rings. */
  add(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.place(softDiscTexture(), x, y, radius, tint, alpha);
  }

  /** A plain round dot. */
  dot(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.place(solidDiscTexture(), x, y, radius, tint, alpha);
  }

  private place(texture: Texture, x: number, y: number, radius: number, tint: number, alpha: number): void {
    const pool = this.container.children as Sprite[];
    let disc = pool[this.used];
    if (!disc) {
      disc = new Sprite({ texture, anchor: 0.5 });
      this.container.addChild(disc);
    } else if (disc.texture !== texture) disc.texture = texture;
    this.used += 1;
    disc.position.set(x, y);
    disc.scale.set((2 * radius) / texturePx);
    disc.tint = tint;
    disc.alpha = alpha;
    disc.visible = true;
  }

  /** Ends a frame: the discs not placed are hidden. */
  end(): void {
    const pool = this.container.children;
    for (let i = this.used; i < pool.length; i += 1) pool[i]!.visible = false;
  }

  /** How many discs the last frame showed. */
  get shown(): number {
    return this.used;
  }
}

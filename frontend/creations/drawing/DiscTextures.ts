import { BufferImageSource, Texture } from 'pixi.js';

/** Side of every disc texture, px. */
export const discTexturePx = 128;

/** How a disc's alpha runs with the distance from its centre, f (0 at the centre, 1 at the rim, past 1 outside), and how finely its pixels are sampled. */
interface DiscRecipe {
  /** Samples per pixel side, for smooth edges. */
  readonly samples: number;
  readonly alphaAt: (f: number) => number;
}

const solid = (f: number): number => (f > 1 ? 0 : 1);

/** The discs views draw with. */
const recipes = {
  /** Six white discs of radius k / 6 (k = 6 down to 1) laid over each other, each at alpha 1 / 6. */
  rings: { samples: 4, alphaAt: (f) => (f > 1 ? 0 : 1 - (5 / 6) ** (6 - Math.max(0, Math.ceil(6 * f) - 1))) },
  /** One white disc, finely sampled. */
  dot: { samples: 4, alphaAt: solid },
  /** A glow of many concentric discs of shrinking radius: alpha 1 - f. */
  glow: { samples: 3, alphaAt: (f) => Math.max(0, 1 - f) },
  /** One white disc, sampled as the glow is. */
  glowDot: { samples: 3, alphaAt: solid },
} as const satisfies Record<string, DiscRecipe>;

export type DiscKind = keyof typeof recipes;

/** A white disc texture, alpha by `alphaAt` of the distance from the centre, smoothed over each pixel. */
export function discTexture({ samples, alphaAt }: DiscRecipe): Texture {
  const size = discTexturePx;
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

/** The disc textures of one owner, each made the first time it is asked for and freed with the owner. */
export class DiscTextures {
  private readonly made = new Map<DiscKind, Texture>();
  private gone = false;

  texture(kind: DiscKind): Texture {
    let texture = this.made.get(kind);
    if (!texture) {
      texture = discTexture(recipes[kind]);
      this.made.set(kind, texture);
    }
    return texture;
  }

  /** Whether the textures were freed. */
  get destroyed(): boolean {
    return this.gone;
  }

  destroy(): void {
    this.gone = true;
    for (const texture of this.made.values()) texture.destroy(true);
    this.made.clear();
  }
}

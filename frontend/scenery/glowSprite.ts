import { Sprite, Texture } from 'pixi.js';
import { radialCanvas } from '../platform/radialCanvas';
import type { SceneGeometry } from './SceneGeometry';

/** Side of a glow texture, px. */
const glowTexturePx = 128;

// One texture per light text, shared by every glow of that colour.
const glowTextures = new Map<string, { texture: Texture; canvas: HTMLCanvasElement }>();

/** A 128 px canvas with a soft round glow of the light text "r,g,b". */
export function paintGlowCanvas(lightText: string): HTMLCanvasElement {
  return radialCanvas(glowTexturePx, [
    [0, `rgba(${lightText},1)`],
    [0.4, `rgba(${lightText},0.5)`],
    [0.75, `rgba(${lightText},0.12)`],
    [1, `rgba(${lightText},0)`],
  ]);
}

function glowTexture(lightText: string): { texture: Texture; canvas: HTMLCanvasElement } {
  const cached = glowTextures.get(lightText);
  if (cached && !cached.texture.destroyed) return cached;
  const canvas = paintGlowCanvas(lightText);
  const made = { texture: Texture.from(canvas), canvas };
  glowTextures.set(lightText, made);
  return made;
}

/** A sprite of `texture`, painted from `canvas`, anchored at its centre, `width` by `height` px. */
export function centredGlow(geometry: SceneGeometry, texture: Texture, canvas: HTMLCanvasElement, width: number, height: number, alpha: number): Sprite {
  const sprite = new Sprite(texture);
  sprite.anchor.set(0.5);
  sprite.width = width;
  sprite.height = height;
  sprite.alpha = alpha;
  geometry.recordPicture(sprite, canvas);
  return sprite;
}

/** A soft round glow, anchored at its centre, `width` by `height` px, noted in `geometry`. */
export function glowSprite(geometry: SceneGeometry, lightText: string, width: number, height: number, alpha: number): Sprite {
  const { texture, canvas } = glowTexture(lightText);
  return centredGlow(geometry, texture, canvas, width, height, alpha);
}

/** Whether a texture is one of the shared glow textures, which outlive any one scene. */
export function isSharedGlowTexture(texture: Texture): boolean {
  for (const made of glowTextures.values()) if (made.texture === texture) return true;
  return false;
}

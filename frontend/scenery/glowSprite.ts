import { Sprite, type Texture } from 'pixi.js';
import type { SceneGeometry } from './SceneGeometry';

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
  const { texture, canvas } = geometry.glows.glow(lightText);
  return centredGlow(geometry, texture, canvas, width, height, alpha);
}

import { Texture, type Sprite } from 'pixi.js';
import { centredGlow } from '../glowSprite';
import { paintGlowCanvas } from '../GlowTextures';
import type { SceneGeometry } from '../SceneGeometry';

/** A glow sprite with a texture of its own; `sprite.destroy({ texture: true, textureSource: true })` frees it. */
export function softGlow(geometry: SceneGeometry, lightText: string, width: number, height: number, alpha: number): Sprite {
  const canvas = paintGlowCanvas(lightText);
  return centredGlow(geometry, Texture.from(canvas), canvas, width, height, alpha);
}

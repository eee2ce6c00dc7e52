import { Sprite, Texture } from 'pixi.js';
import { paintGlowCanvas } from '../glowSprite';
import { recordPicture } from '../sceneGeometry';

/** A glow sprite with a texture of its own; `sprite.destroy({ texture: true, textureSource: true })` frees it. */
export function softGlow(lightText: string, width: number, height: number, alpha: number): Sprite {
  const canvas = paintGlowCanvas(lightText);
  const sprite = new Sprite(Texture.from(canvas));
  sprite.anchor.set(0.5);
  sprite.width = width;
  sprite.height = height;
  sprite.alpha = alpha;
  recordPicture(sprite, canvas);
  return sprite;
}

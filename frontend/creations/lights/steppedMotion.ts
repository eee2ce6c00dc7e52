import { Sprite, type Container } from 'pixi.js';
import type { LightLayer } from './LightView';

/** Steps per unit: slow changes are written once they move a step, not every frame; an alpha step is one of the screen's. */
const alphaSteps = 256;
const scaleSteps = 64;

/** Sets a node's alpha rounded to a step: a write of the same value costs nothing. */
export function stepAlpha(node: Container, alpha: number): void {
  node.alpha = Math.round(Math.min(1, Math.max(0, alpha)) * alphaSteps) / alphaSteps;
}

/** Sets a node's scale, both ways alike, rounded to a step. */
export function stepScale(node: Container, scale: number): void {
  const s = Math.round(scale * scaleSteps) / scaleSteps;
  if (node.scale.x !== s || node.scale.y !== s) node.scale.set(s);
}

/**
 * A settled fixture's own glow: a sprite of the layer's glow texture made
 * once among its pieces, so that a frame only writes what changed.
 */
export function glowPiece(layer: LightLayer, x: number, y: number, tint: number, rx: number, ry = rx): Sprite {
  const sprite = new Sprite({ texture: layer.glows.texture('glow'), anchor: 0.5 });
  sprite.position.set(x, y);
  sprite.tint = tint;
  sizeGlow(sprite, rx, ry);
  layer.pieces.addChild(sprite);
  return sprite;
}

/** Sets a glow sprite's radii, px, in steps. */
export function sizeGlow(sprite: Sprite, rx: number, ry = rx): void {
  const w = sprite.texture.width;
  const sx = Math.round(((2 * rx) / w) * 256) / 256;
  const sy = Math.round(((2 * ry) / w) * 256) / 256;
  if (sprite.scale.x !== sx || sprite.scale.y !== sy) sprite.scale.set(sx, sy);
}

/** A settled fixture's moving dot: a sprite of the layer's disc texture among its pieces. */
export function dotPiece(layer: LightLayer, radius: number, tint: number): Sprite {
  const sprite = new Sprite({ texture: layer.glows.texture('glowDot'), anchor: 0.5 });
  sprite.tint = tint;
  sprite.scale.set((2 * radius) / sprite.texture.width);
  layer.pieces.addChild(sprite);
  return sprite;
}

/** Moves a node to (x, y) in quarter-pixel steps. */
export function stepPlace(node: Container, x: number, y: number): void {
  const qx = Math.round(x * 4) / 4;
  const qy = Math.round(y * 4) / 4;
  if (node.x !== qx || node.y !== qy) node.position.set(qx, qy);
}

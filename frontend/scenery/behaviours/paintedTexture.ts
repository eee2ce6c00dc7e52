import { Texture } from 'pixi.js';

/** A texture of a 2D canvas painted once; without a 2D context it stays blank. */
export function paintedTexture(
  width: number,
  height: number,
  paint: (context: CanvasRenderingContext2D, width: number, height: number) => void,
): { texture: Texture; canvas: HTMLCanvasElement } {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.ceil(width));
  canvas.height = Math.max(1, Math.ceil(height));
  const context = canvas.getContext('2d');
  if (context) paint(context, canvas.width, canvas.height);
  return { texture: Texture.from(canvas), canvas };
}

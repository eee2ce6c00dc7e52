import { CanvasSource, Texture } from 'pixi.js';
import { radialCanvas } from '../platform/radialCanvas';
import type { PaintPicture, PictureMaker } from './paintPicture';

/** Side of the dab stamp, px. */
const stampPx = 64;
/** Paint's stamp is opaque out to this share of its radius, then fades. */
const paintSolidShare = 0.78;

function stampCanvas(solidShare: number): HTMLCanvasElement {
  return radialCanvas(stampPx, [
    [0, 'rgba(255,255,255,1)'],
    [solidShare, 'rgba(255,255,255,1)'],
    [1, 'rgba(255,255,255,0)'],
  ]);
}

/**
 * A maker of 2D-canvas pictures with PixiJS textures, sharing one soft stamp
 * (opaque out to `solidShare` of its radius) and its tinted copy.
 */
export function canvasPictures(solidShare = paintSolidShare): PictureMaker<Texture> {
  const stamp = stampCanvas(solidShare);
  const tinted = stampCanvas(solidShare);
  const tintContext = tinted.getContext('2d');
  let tint = '';
  const tintedStamp = (colour: string): HTMLCanvasElement => {
    if (colour === tint || !tintContext) return tinted;
    tint = colour;
    tintContext.globalCompositeOperation = 'copy';
    tintContext.drawImage(stamp, 0, 0);
    tintContext.globalCompositeOperation = 'source-in';
    tintContext.fillStyle = colour;
    tintContext.fillRect(0, 0, stampPx, stampPx);
    return tinted;
  };
  return (width, height): PaintPicture<Texture> => {
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(width));
    canvas.height = Math.max(1, Math.round(height));
    const context = canvas.getContext('2d');
    const texture = new Texture({ source: new CanvasSource({ resource: canvas }) });
    return {
      width: canvas.width,
      height: canvas.height,
      texture,
      fill(colour) {
        if (!context) return;
        context.globalCompositeOperation = 'source-over';
        context.fillStyle = colour;
        context.fillRect(0, 0, canvas.width, canvas.height);
      },
      clear() {
        context?.clearRect(0, 0, canvas.width, canvas.height);
      },
      stamp(x, y, rx, ry, paint) {
        if (!context) return;
        const erase = paint === 'erase';
        context.globalCompositeOperation = erase ? 'destination-out' : 'source-over';
        context.drawImage(erase ? stamp : tintedStamp(paint), x - rx, y - ry, 2 * rx, 2 * ry);
      },
      refresh() {
        texture.source.update();
      },
      destroy() {
        texture.destroy(true);
        canvas.width = 0;
        canvas.height = 0;
      },
    };
  };
}

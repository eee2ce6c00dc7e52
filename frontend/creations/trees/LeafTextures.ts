import { BufferImageSource, Texture } from 'pixi.js';
import type { LayerBatch } from '../drawing/DrawingLayer';

/** Texture px per px of leaf size. */
export const leafTexturePx = 12;
/** The egg-shaped leaf spans -0.75 to 1.25 sizes along and -1 to 1 across, with room for its outline. */
const pad = 0.12;
const alongFrom = -0.75 - pad;
const alongTo = 1.25 + pad;
const across = 1 + pad;
/** Where the leaf's centre sits on its texture, 0..1. */
export const leafAnchor = { x: -alongFrom / (alongTo - alongFrom), y: 0.5 } as const;

/** A 2D canvas to draw on, or none where the platform gives none (as in Node). */
function drawingCanvas(w: number, h: number): { canvas: HTMLCanvasElement; g: CanvasRenderingContext2D } | undefined {
  try {
    if (typeof navigator !== 'undefined' && /jsdom/i.test(navigator.userAgent)) return undefined;
    if (typeof document === 'undefined') return undefined;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const g = canvas.getContext('2d');
    return g ? { canvas, g } : undefined;
  } catch {
    return undefined;
  }
}

/** A plain white pixel, where there is no 2D canvas to draw on. */
const whitePixel = () => new Texture({ source: new BufferImageSource({ resource: new Uint8Array([255, 255, 255, 255]), width: 1, height: 1 }) });

const css = (colour: number, alpha: number) => `rgba(${(colour >> 16) & 255},${(colour >> 8) & 255},${colour & 255},${alpha})`;

/**
 * The leaf and glint pictures of the trees, each drawn once for its owner
 * and shared by the views that ask it; freed with it. A drawing layer holds
 * one for the views in it, as one of its batches.
 */
export class LeafTextures implements LayerBatch {
  private readonly made = new Map<string, Texture>();

  /**
   * A leaf of size 1 facing out: the 8-point oval of radius
   * (1 + 0.25 cos φ) along and 1 across, filled and outlined. Plain white
   * without a 2D canvas.
   */
  leaf(fill: number, fillAlpha: number, outline: number, outlineAlpha: number, outlinePx: number): Texture {
    const name = `${fill}|${fillAlpha}|${outline}|${outlineAlpha}|${outlinePx}`;
    let texture = this.made.get(name);
    if (texture) return texture;
    const s = leafTexturePx;
    const w = Math.ceil((alongTo - alongFrom) * s);
    const h = Math.ceil(2 * across * s);
    const surface = drawingCanvas(w, h);
    if (surface) {
      const g = surface.g;
      g.beginPath();
      for (let k = 0; k < 8; k += 1) {
        const phi = (2 * Math.PI * k) / 8;
        const x = (-alongFrom + (1 + 0.25 * Math.cos(phi)) * Math.cos(phi)) * s;
        const y = (across + Math.sin(phi)) * s;
        if (k === 0) g.moveTo(x, y);
        else g.lineTo(x, y);
      }
      g.closePath();
      g.fillStyle = css(fill, fillAlpha);
      g.fill();
      g.lineWidth = outlinePx * s;
      g.strokeStyle = css(outline, outlineAlpha);
      g.stroke();
      texture = Texture.from(surface.canvas);
    } else texture = whitePixel();
    this.made.set(name, texture);
    return texture;
  }

  /** A white disc of radius 1 on a texture, its centre at the middle, for glints. */
  glint(): Texture {
    const name = 'glint';
    let texture = this.made.get(name);
    if (texture) return texture;
    const s = leafTexturePx;
    const surface = drawingCanvas(2 * s + 2, 2 * s + 2);
    if (surface) {
      surface.g.beginPath();
      surface.g.arc(s + 1, s + 1, s, 0, 2 * Math.PI);
      surface.g.fillStyle = '#fff';
      surface.g.fill();
      texture = Texture.from(surface.canvas);
    } else texture = whitePixel();
    this.made.set(name, texture);
    return texture;
  }

  /** Nothing to pack: the pictures stay as drawn. */
  repack(): void {}

  /** Frees every picture drawn; asked again, they are drawn anew. */
  destroy(): void {
    for (const texture of this.made.values()) texture.destroy(true);
    this.made.clear();
  }
}

import { Texture } from 'pixi.js';

/** Texture px per px of leaf size. */
export const leafTexturePx = 12;
/** The egg-shaped leaf spans -0.75 to 1.25 sizes along and -1 to 1 across, with room for its outline. */
const pad = 0.12;
const alongFrom = -0.75 - pad;
const alongTo = 1.25 + pad;
const across = 1 + pad;
/** Where the leaf's centre sits on its texture, 0..1. */
export const leafAnchor = { x: -alongFrom / (alongTo - alongFrom), y: 0.5 } as const;

const made = new Map<string, Texture>();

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

const css = (colour: number, alpha: number) => `rgba(${(colour >> 16) & 255},${(colour >> 8) & 255},${colour & 255},${alpha})`;

/**
 * A leaf of size 1 facing out, drawn once for the page and shared: the
 * 8-point oval of radius (1 + 0.25 cos φ) along and 1 across, filled and
 * outlined. Plain white without a 2D canvas.
 */
export function leafTexture(fill: number, fillAlpha: number, outline: number, outlineAlpha: number, outlinePx: number): Texture {
  const name = `${fill}|${fillAlpha}|${outline}|${outlineAlpha}|${outlinePx}`;
  let texture = made.get(name);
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
  } else texture = Texture.WHITE;
  made.set(name, texture);
  return texture;
}

/** A white disc of radius 1 on a texture, its centre at the middle, for glints. */
export function glintTexture(): Texture {
  const name = 'glint';
  let texture = made.get(name);
  if (texture) return texture;
  const s = leafTexturePx;
  const surface = drawingCanvas(2 * s + 2, 2 * s + 2);
  if (surface) {
    surface.g.beginPath();
    surface.g.arc(s + 1, s + 1, s, 0, 2 * Math.PI);
    surface.g.fillStyle = '#fff';
    surface.g.fill();
    texture = Texture.from(surface.canvas);
  } else texture = Texture.WHITE;
  made.set(name, texture);
  return texture;
}

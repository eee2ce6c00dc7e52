import { BufferImageSource, Rectangle, Texture, type TextureSource } from 'pixi.js';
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

/** Side of one picture's cell on a sheet, px: room for a leaf (27 px) or a glint (26 px) and a gap. */
const cellPx = 30;
/** Cells across and down a sheet. */
const sheetCells = 4;

/** One canvas the pictures are drawn side by side on, so that the sprites of every leaf show one texture. */
interface Sheet {
  readonly canvas: HTMLCanvasElement;
  readonly g: CanvasRenderingContext2D;
  readonly source: TextureSource;
  used: number;
}

/**
 * The leaf and glint pictures of the trees, each drawn once for its owner
 * and shared by the views that ask it; freed with it. They are drawn side by
 * side on one sheet, a texture the batch counts once however many kinds of
 * leaf show. A drawing layer holds one for the views in it, as one of its
 * batches.
 */
export class LeafTextures implements LayerBatch {
  private readonly made = new Map<string, Texture>();
  private readonly sheets: Sheet[] = [];

  /** A free cell of a sheet, with its canvas to draw in at (x, y); none without a 2D canvas. */
  private cell(): { sheet: Sheet; x: number; y: number } | undefined {
    let sheet = this.sheets[this.sheets.length - 1];
    if (!sheet || sheet.used === sheetCells * sheetCells) {
      const surface = drawingCanvas(sheetCells * cellPx, sheetCells * cellPx);
      if (!surface) return undefined;
      sheet = { ...surface, source: Texture.from(surface.canvas).source, used: 0 };
      this.sheets.push(sheet);
    }
    const k = sheet.used;
    sheet.used += 1;
    return { sheet, x: (k % sheetCells) * cellPx + 1, y: Math.floor(k / sheetCells) * cellPx + 1 };
  }

  /** The picture of a w x h px cell drawn by `draw` (in the cell's own px), or a white pixel without a 2D canvas. */
  private picture(name: string, w: number, h: number, draw: (g: CanvasRenderingContext2D) => void): Texture {
    let texture = this.made.get(name);
    if (texture) return texture;
    const at = this.cell();
    if (at) {
      const g = at.sheet.g;
      g.save();
      g.translate(at.x, at.y);
      g.beginPath();
      g.rect(0, 0, w, h);
      g.clip();
      draw(g);
      g.restore();
      at.sheet.source.update();
      texture = new Texture({ source: at.sheet.source, frame: new Rectangle(at.x, at.y, w, h) });
    } else texture = whitePixel();
    this.made.set(name, texture);
    return texture;
  }

  /**
   * A leaf of size 1 facing out: the 8-point oval of radius
   * (1 + 0.25 cos φ) along and 1 across, filled and outlined. Plain white
   * without a 2D canvas.
   */
  leaf(fill: number, fillAlpha: number, outline: number, outlineAlpha: number, outlinePx: number): Texture {
    const s = leafTexturePx;
    const w = Math.ceil((alongTo - alongFrom) * s);
    const h = Math.ceil(2 * across * s);
    return this.picture(`${fill}|${fillAlpha}|${outline}|${outlineAlpha}|${outlinePx}`, w, h, (g) => {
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
    });
  }

  /** A white disc of radius 1 on a texture, its centre at the middle, for glints. */
  glint(): Texture {
    const s = leafTexturePx;
    return this.picture('glint', 2 * s + 2, 2 * s + 2, (g) => {
      g.beginPath();
      g.arc(s + 1, s + 1, s, 0, 2 * Math.PI);
      g.fillStyle = '#fff';
      g.fill();
    });
  }

  /** Nothing to pack: the pictures stay as drawn. */
  repack(): void {}

  /** Frees every picture drawn; asked again, they are drawn anew. */
  destroy(): void {
    for (const texture of this.made.values()) texture.destroy(!texture.source || this.sheets.every((sheet) => sheet.source !== texture.source));
    for (const sheet of this.sheets.splice(0)) sheet.source.destroy();
    this.made.clear();
  }
}

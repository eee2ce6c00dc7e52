import { Graphics, Sprite, TilingSprite, type Container, type PointData } from 'pixi.js';
import type { SceneGeometry } from './SceneGeometry';
import { shapeContains } from './shapeContains';

/** A node drawn as a picture: a sprite or a tiling sprite. */
export function isPicture(node: Container): node is Sprite | TilingSprite {
  return node instanceof Sprite || node instanceof TilingSprite;
}

function shown(node: Container): boolean {
  return node.visible && node.renderable && node.alpha > 0;
}

/** Whether the node and every ancestor are visible, renderable and not transparent. */
export function shownWithAncestors(node: Container): boolean {
  for (let n: Container | null = node; n; n = n.parent) if (!shown(n)) return false;
  return true;
}

function graphicsContains(graphics: Graphics, point: PointData, geometry: SceneGeometry): boolean {
  const local = graphics.toLocal(point);
  const shapes = geometry.recordedShapes(graphics);
  if (shapes) return shapes.some((shape) => shapeContains(shape, local.x, local.y));
  return graphics.containsPoint(local);
}

/** Whether some ancestor (or the node) has a Graphics mask that leaves the point out. */
function maskedOut(node: Container, point: PointData, geometry: SceneGeometry): boolean {
  for (let n: Container | null = node; n; n = n.parent) {
    const mask = n.mask;
    if (mask instanceof Graphics && !graphicsContains(mask, point, geometry)) return true;
  }
  return false;
}

interface Pixels {
  readonly width: number;
  readonly height: number;
  readonly alpha: Uint8ClampedArray | null;
}

/** The pictures' pixels that hit tests read: read once per canvas and kept until the canvas changes size. */
export class CanvasPixels {
  private readonly read = new WeakMap<HTMLCanvasElement, Pixels>();

  of(canvas: HTMLCanvasElement): Pixels {
    const cached = this.read.get(canvas);
    if (cached && cached.width === canvas.width && cached.height === canvas.height) return cached;
    let alpha: Uint8ClampedArray | null = null;
    try {
      alpha = canvas.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data ?? null;
    } catch {
      alpha = null;
    }
    const pixels = { width: canvas.width, height: canvas.height, alpha };
    this.read.set(canvas, pixels);
    return pixels;
  }
}

function pictureContains(node: Sprite | TilingSprite, point: PointData, read: CanvasPixels, geometry: SceneGeometry): boolean {
  const local = node.toLocal(point);
  const bounds = node.getLocalBounds();
  if (!(bounds.width > 0) || !(bounds.height > 0)) return false;
  if (local.x < bounds.minX || local.x > bounds.maxX || local.y < bounds.minY || local.y > bounds.maxY) return false;
  const canvas = geometry.recordedPicture(node)?.canvas;
  if (!canvas || !(canvas.width > 0) || !(canvas.height > 0)) return true;
  const pixels = read.of(canvas);
  if (!pixels.alpha) return true;
  let u: number;
  let v: number;
  if (node instanceof TilingSprite) {
    const tx = (local.x - bounds.minX - node.tilePosition.x) / (node.tileScale.x || 1);
    const ty = (local.y - bounds.minY - node.tilePosition.y) / (node.tileScale.y || 1);
    u = ((tx % canvas.width) + canvas.width) % canvas.width;
    v = ((ty % canvas.height) + canvas.height) % canvas.height;
  } else {
    u = ((local.x - bounds.minX) / bounds.width) * canvas.width;
    v = ((local.y - bounds.minY) / bounds.height) * canvas.height;
  }
  const px = Math.min(pixels.width - 1, Math.max(0, Math.floor(u)));
  const py = Math.min(pixels.height - 1, Math.max(0, Math.floor(v)));
  return (pixels.alpha[(py * pixels.width + px) * 4 + 3] ?? 0) > 0;
}

function hitsOwn(node: Container, point: PointData, pixels: CanvasPixels, geometry: SceneGeometry): boolean {
  if (!shown(node)) return false;
  const mask = node.mask;
  if (mask instanceof Graphics && !graphicsContains(mask, point, geometry)) return false;
  if (node instanceof Graphics) return graphicsContains(node, point, geometry);
  if (isPicture(node)) return pictureContains(node, point, pixels, geometry);
  return node.children.some((child) => hitsOwn(child, point, pixels, geometry));
}

/** Whether a global point lands on something the node draws; `pixels` reads the pictures, `geometry` holds what the scene drew. */
export function hitsPoint(node: Container, point: PointData, pixels: CanvasPixels, geometry: SceneGeometry): boolean {
  if (!shownWithAncestors(node)) return false;
  if (node.parent && maskedOut(node.parent, point, geometry)) return false;
  return hitsOwn(node, point, pixels, geometry);
}

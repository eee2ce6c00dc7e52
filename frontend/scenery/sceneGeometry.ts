import type { Container, Graphics, Sprite, TilingSprite } from 'pixi.js';

/** A drawn shape as the hit tests see it, in the Graphics' own coordinates. */
export type HitShape =
  /** A filled polygon, flat [x0, y0, x1, y1 ...]. */
  | { readonly kind: 'fill'; readonly points: readonly number[] }
  /** A filled axis-aligned ellipse. */
  | { readonly kind: 'ellipse'; readonly x: number; readonly y: number; readonly rx: number; readonly ry: number }
  /** A stroked polyline `width` px wide with round caps and joins. */
  | { readonly kind: 'line'; readonly points: readonly number[]; readonly width: number; readonly closed: boolean };

/** The whole canvas a picture node shows. */
export interface DrawnPicture {
  readonly canvas: HTMLCanvasElement;
}

// What the kit drew, so hit tests never read renderer internals.
const shapes = new WeakMap<Graphics, HitShape[]>();
const pictures = new WeakMap<Container, DrawnPicture>();

export function recordShape(graphics: Graphics, shape: HitShape): void {
  const list = shapes.get(graphics);
  if (list) list.push(shape);
  else shapes.set(graphics, [shape]);
}

export function clearShapes(graphics: Graphics): void {
  shapes.delete(graphics);
}

export function recordedShapes(graphics: Graphics): readonly HitShape[] | undefined {
  return shapes.get(graphics);
}

/** Notes that a sprite or tiling sprite shows this canvas. */
export function recordPicture(node: Sprite | TilingSprite, canvas: HTMLCanvasElement): void {
  pictures.set(node, { canvas });
}

export function recordedPicture(node: Container): DrawnPicture | undefined {
  return pictures.get(node);
}

// Nodes added while the scene runs (pools that grow, masks the canvas adds):
// they have no stable place, so erase paths leave them out.
const runtimeNodes = new WeakSet<Container>();

export function markRuntime<T extends Container>(node: T): T {
  runtimeNodes.add(node);
  return node;
}

export function isRuntime(node: Container): boolean {
  return runtimeNodes.has(node);
}

// Containers a behaviour redraws as a whole: erase paths list them as one
// drawn part instead of entering them, so their contents may be rebuilt.
const leafNodes = new WeakSet<Container>();

export function markLeaf<T extends Container>(node: T): T {
  leafNodes.add(node);
  return node;
}

export function isLeaf(node: Container): boolean {
  return leafNodes.has(node);
}

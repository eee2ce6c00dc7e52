import type { Container, Graphics, Sprite, TilingSprite } from 'pixi.js';
import { GlowTextures } from './GlowTextures';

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

/**
 * What a scene's kit drew, so hit tests never read renderer internals: the
 * shapes of each Graphics, the canvas each picture shows, and the nodes that
 * erase paths leave out or list whole; and the glow textures its glows share.
 */
export class SceneGeometry {
  private readonly shapes = new WeakMap<Graphics, HitShape[]>();
  private readonly pictures = new WeakMap<Container, DrawnPicture>();
  // Nodes added while the scene runs (pools that grow, masks the canvas adds):
  // they have no stable place, so erase paths leave them out.
  private readonly runtimeNodes = new WeakSet<Container>();
  // Containers a behaviour redraws as a whole: erase paths list them as one
  // drawn part instead of entering them, so their contents may be rebuilt.
  private readonly leafNodes = new WeakSet<Container>();
  readonly glows = new GlowTextures();

  recordShape(graphics: Graphics, shape: HitShape): void {
    const list = this.shapes.get(graphics);
    if (list) list.push(shape);
    else this.shapes.set(graphics, [shape]);
  }

  clearShapes(graphics: Graphics): void {
    this.shapes.delete(graphics);
  }

  recordedShapes(graphics: Graphics): readonly HitShape[] | undefined {
    return this.shapes.get(graphics);
  }

  /** Notes that a sprite or tiling sprite shows this canvas. */
  recordPicture(node: Sprite | TilingSprite, canvas: HTMLCanvasElement): void {
    this.pictures.set(node, { canvas });
  }

  recordedPicture(node: Container): DrawnPicture | undefined {
    return this.pictures.get(node);
  }

  markRuntime<T extends Container>(node: T): T {
    this.runtimeNodes.add(node);
    return node;
  }

  isRuntime(node: Container): boolean {
    return this.runtimeNodes.has(node);
  }

  markLeaf<T extends Container>(node: T): T {
    this.leafNodes.add(node);
    return node;
  }

  isLeaf(node: Container): boolean {
    return this.leafNodes.has(node);
  }
}

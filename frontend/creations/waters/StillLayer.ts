import { Container } from 'pixi.js';

/** Cached pictures are drawn at a power of this step of the scale they are seen at, so a zoom redraws them only a few times. */
const resolutionStep = Math.SQRT2;
const leastResolution = 0.25;
const mostResolution = 4;

/** Texture px per world px for a node seen at `scale` screen px per world px on a display of `density`. */
export function cacheResolution(scale: number, density: number): number {
  const wanted = Math.max(leastResolution, Math.min(mostResolution, scale * density));
  const steps = Math.ceil(Math.log(wanted) / Math.log(resolutionStep) - 1e-9);
  return Math.min(mostResolution, resolutionStep ** steps);
}

/**
 * Whether a node draws inside a filter or a mask. PixiJS 8.23 draws a cached
 * texture that needs redrawing in the middle of its parent's pass; inside a
 * filter's pass that sends the parent's drawing to the screen instead of the
 * filter (the filter binds its target without pushing it), so such a node is
 * drawn directly. Can go once the filter pass survives a nested render target.
 */
function insideEffect(node: Container): boolean {
  for (let n = node.parent; n; n = n.parent) if ((n.filters && n.filters.length > 0) || n.mask) return true;
  return false;
}

/**
 * The node that holds a view's still body. While the body grows it is a
 * render group of its own, so its redrawing leaves the canvas's layer alone;
 * once still it is drawn once into a texture at the scale it is seen at, and
 * shows as one quad that batches with the other strokes' bodies however many
 * shapes it holds. A zoom past a step of the scale draws the texture again.
 */
export class StillLayer {
  readonly node = new Container({ isRenderGroup: true });
  /** What the view draws its body into. */
  readonly content = new Container();
  /** The resolution of the cached picture; 0 while drawn directly. */
  private cachedAt = 0;

  /**
   * `cache` false: once still the body joins its parent's render group instead,
   * for a view whose whole picture fades as one group colour: a cached texture
   * would fade as a whole rather than shape by shape.
   */
  constructor(private readonly cache = true) {
    // A texture is drawn upside down to the screen, so its multisampling
    // pattern meets the shapes mirrored; drawn mirrored and shown mirrored
    // back, its edges come out as the screen's own.
    this.node.scale.y = -1;
    this.content.scale.y = -1;
    this.node.addChild(this.content);
  }

  /** The body is about to change: drawn directly again. */
  grow(): void {
    if (!this.cache) {
      this.node.isRenderGroup = true;
      return;
    }
    if (this.cachedAt === 0) return;
    this.cachedAt = 0;
    this.node.cacheAsTexture(false);
    this.node.isRenderGroup = true;
  }

  /** The body holds still: cached, or cached again when the scale it is seen at has moved a step. */
  settle(): void {
    if (!this.cache) {
      this.node.isRenderGroup = false;
      return;
    }
    if (insideEffect(this.node)) return this.grow();
    const m = this.node.worldTransform;
    const density = Math.min(globalThis.devicePixelRatio || 1, 2);
    const resolution = cacheResolution(Math.hypot(m.a, m.b) || 1, density);
    if (resolution === this.cachedAt) return;
    const box = this.node.getLocalBounds();
    // A body with nothing to show has no picture to keep.
    if (box.width <= 0 || box.height <= 0) return;
    this.cachedAt = resolution;
    this.node.cacheAsTexture({ resolution, antialias: true });
  }

  /** Whether the body shows as its cached picture. */
  get cached(): boolean {
    return this.cachedAt > 0;
  }
}

import { Container } from 'pixi.js';

/** Cached pictures are drawn at a power of this step of the scale they are seen at, so a zoom redraws them only a few times. */
const resolutionStep = Math.SQRT2;
const leastResolution = 0.25;
const mostResolution = 4;

function cacheResolution(scale: number, density: number): number {
  const wanted = Math.max(leastResolution, Math.min(mostResolution, scale * density));
  const steps = Math.ceil(Math.log(wanted) / Math.log(resolutionStep) - 1e-9);
  return Math.min(mostResolution, resolutionStep ** steps);
}

/** A cached texture redrawn inside a filter's or a mask's pass goes to the wrong target in PixiJS 8, so such a body is drawn directly. */
function insideEffect(node: Container): boolean {
  for (let n = node.parent; n; n = n.parent) if ((n.filters && n.filters.length > 0) || n.mask) return true;
  return false;
}

/**
 * The node that holds a gem's body: a render group of its own while it
 * grows, so its redrawing leaves the layer alone; once still, drawn once into
 * a texture at the scale it is seen at and shown as one quad, however many
 * facets it holds.
 */
export class StillBody {
  readonly node = new Container({ isRenderGroup: true });
  /** What the view draws its body layers into. */
  readonly content = new Container();
  private cachedAt = 0;

  constructor() {
    // Drawn mirrored and shown mirrored back, the texture's edges come out as the screen's own.
    this.node.scale.y = -1;
    this.content.scale.y = -1;
    this.node.addChild(this.content);
  }

  /** The body is about to change: drawn directly again. */
  grow(): void {
    if (this.cachedAt === 0) return;
    this.cachedAt = 0;
    this.node.cacheAsTexture(false);
  }

  /** The body holds still: cached, or cached again when the scale it is seen at has moved a step. */
  settle(): void {
    if (insideEffect(this.node)) return this.grow();
    const m = this.node.worldTransform;
    const resolution = cacheResolution(Math.hypot(m.a, m.b) || 1, Math.min(globalThis.devicePixelRatio || 1, 2));
    if (resolution === this.cachedAt) return;
    const box = this.node.getLocalBounds();
    if (box.width <= 0 || box.height <= 0) return;
    this.cachedAt = resolution;
    this.node.cacheAsTexture({ resolution, antialias: true });
  }

  get cached(): boolean {
    return this.cachedAt > 0;
  }
}

import { Graphics, type Container } from 'pixi.js';

const resolutionStep = Math.SQRT2;
const leastResolution = 0.25;
const mostResolution = 4;

/** Texture px per world px for ink seen at `scale` screen px per world px, in steps of √2 so that a zoom redraws it seldom. */
function heldResolution(scale: number, density: number): number {
  const wanted = Math.max(leastResolution, Math.min(mostResolution, scale * density));
  const steps = Math.ceil(Math.log(wanted) / Math.log(resolutionStep) - 1e-9);
  return Math.min(mostResolution, resolutionStep ** steps);
}

/**
 * Whether the ink draws inside a filter or a mask (as under the opacity
 * wrapper): PixiJS 8 redraws a cached texture in the middle of its parent's
 * pass, which inside a filter's pass goes to the screen instead, so such ink
 * is drawn directly.
 */
function insideEffect(node: Container): boolean {
  for (let n = node.parent; n; n = n.parent) if ((n.filters && n.filters.length > 0) || n.mask) return true;
  return false;
}

/**
 * A Graphics an ink paints into. While it changes it is drawn directly; once
 * it holds still it is drawn once into a texture and shows as one quad that
 * batches with the other letters, however many shapes the ink made.
 */
export class HeldInk {
  readonly g = new Graphics();
  /** The cached picture's resolution; 0 while drawn directly. */
  private heldAt = 0;

  /** The ink is about to be painted again. */
  release(): void {
    if (this.heldAt === 0) return;
    this.heldAt = 0;
    this.g.cacheAsTexture(false);
  }

  /** The ink holds still: cached, or cached again once the scale it is seen at has moved a step. */
  hold(): void {
    if (insideEffect(this.g)) return this.release();
    const m = this.g.worldTransform;
    const density = Math.min(globalThis.devicePixelRatio || 1, 2);
    const resolution = heldResolution(Math.hypot(m.a, m.b) || 1, density);
    if (resolution === this.heldAt) return;
    const box = this.g.getLocalBounds();
    if (box.width <= 0 || box.height <= 0) return;
    if (this.heldAt !== 0) this.g.cacheAsTexture(false);
    this.heldAt = resolution;
    this.g.cacheAsTexture({ resolution, antialias: true });
  }

  get held(): boolean {
    return this.heldAt > 0;
  }
}

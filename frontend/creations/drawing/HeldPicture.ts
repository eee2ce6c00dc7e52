import type { Container } from 'pixi.js';
import { keepOuterTargetOnRedraw } from './pixiInternals';

/** A held picture is drawn at a power of this step of the scale it is seen at, so a zoom redraws it only a few times. */
const resolutionStep = Math.SQRT2;
/** Texture px per world px a held picture is drawn at, at most. */
const mostResolution = 4;
/** Texture px per world px a held picture is drawn at, at least, unless its holder asks for more. */
const leastResolution = 0.25;

/** How far past its step a held picture's scale may sway before it is drawn again at the next step. */
const stepSlack = 0.1;

/** Texture px per world px wanted for a node seen at `scale` on a display of `density`, within the bounds. */
function wantedResolution(scale: number, density: number, least: number): number {
  return Math.max(least, Math.min(mostResolution, scale * density));
}

/** Texture px per world px for a node seen at `scale` screen px per world px on a display of `density`, at least `least`. */
export function cacheResolution(scale: number, density: number, least = leastResolution): number {
  const wanted = wantedResolution(scale, density, least);
  const steps = Math.ceil(Math.log(wanted) / Math.log(resolutionStep) - 1e-9);
  return Math.min(mostResolution, resolutionStep ** steps);
}

/**
 * Whether a node draws under a mask: such a node is drawn directly, as a held
 * texture's redraw under a mask's stencil is unproven. Under a filter it is
 * held like anywhere else (`keepOuterTargetOnRedraw` keeps the filter's target).
 */
export function insideMask(node: Container): boolean {
  for (let n = node.parent; n; n = n.parent) if (n.mask) return true;
  return false;
}

/**
 * A node's still drawing kept as one texture at the scale it is seen at, so
 * that it shows as one quad however many shapes it holds; drawn directly
 * while it changes and under a mask. A node that was a render group of its
 * own when first held is one again when released.
 */
export class HeldPicture {
  /** The resolution of the held texture; 0 while drawn directly. */
  private heldAt = 0;
  private readonly group: boolean;

  /** `least`: the least resolution the picture is drawn at, texture px per world px. */
  constructor(
    readonly node: Container,
    private readonly least = leastResolution,
  ) {
    this.group = node.isRenderGroup;
  }

  /** The drawing holds still: held, or held again once the scale it is seen at has moved a step. */
  hold(): void {
    const node = this.node;
    if (insideMask(node)) return this.release();
    const m = node.worldTransform;
    const density = Math.min(globalThis.devicePixelRatio || 1, 2);
    const scale = Math.hypot(m.a, m.b) || 1;
    const resolution = cacheResolution(scale, density, this.least);
    if (resolution === this.heldAt) return;
    // A part that sways across a step keeps its texture while it stays near the step it was drawn at.
    const wanted = wantedResolution(scale, density, this.least);
    if (this.heldAt > 0 && wanted <= this.heldAt * (1 + stepSlack) && wanted >= (this.heldAt / resolutionStep) * (1 - stepSlack)) return;
    const box = node.getLocalBounds();
    // A drawing with nothing to show has no picture to keep.
    if (box.width <= 0 || box.height <= 0) return;
    this.heldAt = resolution;
    keepOuterTargetOnRedraw();
    node.cacheAsTexture({ resolution, antialias: true });
  }

  /** The drawing is about to change: drawn directly until it is held again. */
  release(): void {
    if (this.heldAt === 0) return;
    this.heldAt = 0;
    this.node.cacheAsTexture(false);
    if (this.group) this.node.isRenderGroup = true;
  }

  /** Whether the drawing shows as its held texture. */
  get held(): boolean {
    return this.heldAt > 0;
  }

  /** The held texture's resolution, texture px per world px; 0 while drawn directly. */
  get resolution(): number {
    return this.heldAt;
  }
}

/** One view's held pictures by node: each node kept as one texture while it holds still, drawn directly while it changes. */
export class HeldPictures {
  private readonly pictures = new Map<Container, HeldPicture>();

  /** `least`: the least resolution the pictures are drawn at, texture px per world px. */
  constructor(private readonly least = leastResolution) {}

  /** Holds the node while it is still; a node never held is left drawn directly until it first is. */
  hold(node: Container, still: boolean): void {
    let picture = this.pictures.get(node);
    if (!picture) {
      if (!still) return;
      picture = new HeldPicture(node, this.least);
      this.pictures.set(node, picture);
      node.once('destroyed', () => this.pictures.delete(node));
    }
    if (still) picture.hold();
    else picture.release();
  }

  /** Before the node is drawn again: drawn directly until it is held again. */
  release(node: Container): void {
    this.pictures.get(node)?.release();
  }
}

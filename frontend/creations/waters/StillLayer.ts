import { Container } from 'pixi.js';
import { HeldPicture } from '../drawing/HeldPicture';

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
  private readonly picture = new HeldPicture(this.node);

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
    if (this.cache) this.picture.release();
    else this.node.isRenderGroup = true;
  }

  /** The body holds still: cached, or cached again when the scale it is seen at has moved a step. */
  settle(): void {
    if (this.cache) this.picture.hold();
    else this.node.isRenderGroup = false;
  }

  /** Whether the body shows as its cached picture. */
  get cached(): boolean {
    return this.picture.held;
  }
}

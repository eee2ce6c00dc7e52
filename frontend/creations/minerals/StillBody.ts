import { Container } from 'pixi.js';
import { HeldPicture } from '../drawing/HeldPicture';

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
  private readonly picture = new HeldPicture(this.node);

  constructor() {
    // Drawn mirrored and shown mirrored back, the texture's edges come out as the screen's own.
    this.node.scale.y = -1;
    this.content.scale.y = -1;
    this.node.addChild(this.content);
  }

  /** The body is about to change: drawn directly again. */
  grow(): void {
    this.picture.release();
  }

  /** The body holds still: cached, or cached again when the scale it is seen at has moved a step. */
  settle(): void {
    this.picture.hold();
  }

  get cached(): boolean {
    return this.picture.held;
  }
}

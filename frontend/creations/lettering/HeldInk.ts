import { Graphics } from 'pixi.js';
import { HeldPicture } from '../drawing/HeldPicture';

/**
 * A Graphics an ink paints into. While it changes it is drawn directly; once
 * it holds still it is drawn once into a texture and shows as one quad that
 * batches with the other letters, however many shapes the ink made.
 */
export class HeldInk {
  readonly g = new Graphics();
  private readonly picture = new HeldPicture(this.g);

  /** The ink is about to be painted again. */
  release(): void {
    this.picture.release();
  }

  /** The ink holds still: cached, or cached again once the scale it is seen at has moved a step. */
  hold(): void {
    this.picture.hold();
  }

  get held(): boolean {
    return this.picture.held;
  }
}

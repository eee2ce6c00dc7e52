import { Container } from 'pixi.js';
import type { HeldPictures } from '../drawing/HeldPicture';

/**
 * A still part of a rig drawn in the creature's units, kept as one texture at
 * screen px: `node` takes the part's place, turn and fade in the rig and
 * undoes the rig's scale round `drawn`, so that its texture is drawn at the
 * px it is seen at rather than at a unit per texture px.
 */
export class UnitPicture {
  readonly node = new Container();
  /** The rig scale, px per unit, the drawing is held at; 0 before it is. */
  private at = 0;

  constructor(readonly drawn: Container) {
    this.node.addChild(drawn);
  }

  /**
   * Holds the drawing while it is `still` and the rig's scale stays `k` px per unit, stretched
   * to `height` times its own height; a new scale draws it directly for a frame. Answers
   * whether the scale stayed, so that a view that could rest draws one frame more to hold it.
   */
  hold(pictures: HeldPictures, k: number, still: boolean, height = 1): boolean {
    const scale = Math.abs(k) || 1;
    this.node.scale.set(1 / scale, height / scale);
    if (scale === this.at) {
      pictures.hold(this.node, still);
      return true;
    }
    pictures.release(this.node);
    this.at = scale;
    this.drawn.scale.set(scale);
    return false;
  }

  /** Before the drawing changes: drawn directly until it is held again. */
  release(pictures: HeldPictures): void {
    pictures.release(this.node);
  }
}

import type { Container } from 'pixi.js';
import { cacheResolution, HeldPictures } from '../drawing/HeldPicture';

/**
 * Held pictures of parts that swell by scale as they wet: each is kept at
 * least at the resolution it will be seen at once the swell gets where it
 * heads, so that a swell easing there never draws it again; it is drawn
 * again only when that resolution moves a step.
 */
export class SwellPictures {
  /** Held pictures by their least resolution. */
  private readonly steps = new Map<number, HeldPictures>();
  /** The least resolution each node is held in. */
  private readonly held = new Map<Container, number>();

  /**
   * Holds the node while it is still, at least at the resolution it will be
   * seen at once its swell, `now` (1 dry), reaches `heading`.
   */
  hold(node: Container, still: boolean, now: number, heading: number): void {
    const m = node.worldTransform;
    const density = Math.min(globalThis.devicePixelRatio || 1, 2);
    const least = cacheResolution(((Math.hypot(m.a, m.b) || 1) * heading) / Math.max(1e-3, now), density, 1e-3);
    const before = this.held.get(node);
    if (before !== undefined && before !== least) this.steps.get(before)?.release(node);
    if (before === undefined) node.once('destroyed', () => this.held.delete(node));
    this.held.set(node, least);
    let pictures = this.steps.get(least);
    if (!pictures) {
      pictures = new HeldPictures(least);
      this.steps.set(least, pictures);
    }
    pictures.hold(node, still);
  }

  /** Before the node is drawn again: drawn directly until it is held again. */
  release(node: Container): void {
    const least = this.held.get(node);
    if (least !== undefined) this.steps.get(least)?.release(node);
  }
}

import { DiscSprites } from '../drawing/DiscSprites';

/** The soft discs and dots of one brush view, placed anew each frame. */
export class SoftDiscs extends DiscSprites {
  /** A soft disc of six rings. */
  add(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.place('rings', x, y, radius, radius, tint, alpha);
  }

  /** A plain round dot. */
  dot(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.place('dot', x, y, radius, radius, tint, alpha);
  }
}

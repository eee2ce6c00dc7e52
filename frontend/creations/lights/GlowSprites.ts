import { DiscSprites } from '../drawing/DiscSprites';

/**
 * The glows and dots of one layer of a light, placed anew each frame; one too
 * faint or too small to show takes no sprite.
 */
export class GlowSprites extends DiscSprites {
  /**
   * `softGlow`: a stack of discs or ellipses of radii (rx, ry) shrinking to
   * nothing whose alphas add up to `alpha` at the centre; turned by `rotation`.
   */
  glow(x: number, y: number, rx: number, ry: number, tint: number, alpha: number, rotation = 0): void {
    this.show('glow', x, y, rx, ry, tint, alpha, rotation);
  }

  /**
   * A stack of n discs whose radii run from `outer` down to nothing, each of
   * `alphaEach`: the glow of their sum.
   */
  stack(x: number, y: number, outer: number, n: number, tint: number, alphaEach: number): void {
    this.show('glow', x, y, outer, outer, tint, n * alphaEach, 0);
  }

  /** A solid disc. */
  dot(x: number, y: number, radius: number, tint: number, alpha: number): void {
    this.show('glowDot', x, y, radius, radius, tint, alpha, 0);
  }

  private show(kind: 'glow' | 'glowDot', x: number, y: number, rx: number, ry: number, tint: number, alpha: number, rotation: number): void {
    if (!(alpha > 0.002) || !(rx > 0.05) || !(ry > 0.05)) return;
    this.place(kind, x, y, rx, ry, tint, Math.min(1, alpha), rotation);
  }
}

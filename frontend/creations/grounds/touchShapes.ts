import { Container, Graphics } from 'pixi.js';

/**
 * A cross of two bars whose half-size is set by scaling each bar along its
 * length only, so its line width stays as drawn: the cross `drawCross`
 * traces, built once.
 */
export class CrossTouch {
  readonly node = new Container();
  private readonly across: Graphics;
  private readonly upright: Graphics;

  constructor(x: number, y: number, width: number, colour = 0xffffff) {
    this.across = new Graphics().rect(-1, -width / 2, 2, width).fill({ color: colour });
    this.upright = new Graphics().rect(-width / 2, -1, width, 2).fill({ color: colour });
    this.node.position.set(x, y);
    this.node.addChild(this.across, this.upright);
  }

  /** Half-size px and alpha. */
  set(size: number, alpha: number): void {
    this.across.scale.x = size;
    this.upright.scale.y = size;
    this.node.alpha = alpha;
  }
}

/** A disc of radius r px at (x, y), drawn at its largest size and shrunk by its scale. */
export function discTouch(x: number, y: number, r: number, colour: number, alpha = 1): Graphics {
  const g = new Graphics().circle(0, 0, r).fill({ color: colour, alpha });
  g.position.set(x, y);
  return g;
}

/** (a mod m) in [0, m). */
export function wrap(a: number, m: number): number {
  return ((a % m) + m) % m;
}

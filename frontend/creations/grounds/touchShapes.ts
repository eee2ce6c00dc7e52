import { Container, Graphics, Matrix, type GraphicsContext } from 'pixi.js';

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

/**
 * A straight line of `width` px with butt ends, built once as a bar and set
 * between two points by its place, turn and length.
 */
export class SegmentTouch {
  readonly node: Graphics;

  constructor(width: number, colour: number) {
    this.node = new Graphics().rect(0, -width / 2, 1, width).fill({ color: colour });
  }

  set(x0: number, y0: number, x1: number, y1: number, alpha: number): void {
    this.node.position.set(x0, y0);
    this.node.rotation = Math.atan2(y1 - y0, x1 - x0);
    this.node.scale.x = Math.hypot(x1 - x0, y1 - y0);
    this.node.alpha = alpha;
  }
}

/**
 * A shape whose outline changes (a ring that widens while its line keeps its
 * width) shown as one of a few shapes traced once, one per step.
 */
export class SteppedTouch {
  readonly node = new Container();
  private shown = -1;

  constructor(steps: readonly GraphicsContext[]) {
    for (const context of steps) {
      const g = new Graphics(context);
      g.visible = false;
      this.node.addChild(g);
    }
  }

  /** Shows step i (clamped) at `alpha`. */
  show(i: number, alpha: number): void {
    const n = this.node.children.length;
    const at = Math.max(0, Math.min(n - 1, i));
    if (at !== this.shown) {
      if (this.shown >= 0) this.node.children[this.shown]!.visible = false;
      this.node.children[at]!.visible = true;
      this.shown = at;
    }
    this.node.alpha = alpha;
  }
}

/**
 * A filled quadrilateral whose corners move each frame: two triangles traced
 * once as the unit triangle and set on their corners by a transform of
 * place, scale and skew alone.
 */
export class QuadTouch {
  readonly node = new Container();
  private readonly first: Graphics;
  private readonly second: Graphics;
  private readonly matrix = new Matrix();

  constructor(colour: number) {
    this.first = new Graphics().poly([0, 0, 1, 0, 0, 1], true).fill({ color: colour });
    this.second = new Graphics().poly([0, 0, 1, 0, 0, 1], true).fill({ color: colour });
    this.node.addChild(this.first, this.second);
  }

  private corner(g: Graphics, x0: number, y0: number, x1: number, y1: number, x2: number, y2: number): void {
    this.matrix.set(x1 - x0, y1 - y0, x2 - x0, y2 - y0, x0, y0);
    g.setFromMatrix(this.matrix);
  }

  /** The corners in order round the outline, px, and the alpha. */
  set(x1: number, y1: number, x2: number, y2: number, x3: number, y3: number, x4: number, y4: number, alpha: number): void {
    this.corner(this.first, x1, y1, x2, y2, x3, y3);
    this.corner(this.second, x1, y1, x3, y3, x4, y4);
    this.node.alpha = alpha;
  }
}

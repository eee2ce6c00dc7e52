import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { fadeShape, placeShape } from './placeShape';

/**
 * Copies of one shape drawn once into a shared context, each moved by
 * position, scale and alpha. The pool only grows; a frame takes the copies it
 * shows and `end` fades the rest, so nothing is made or re-tessellated per frame.
 */
export class ShapePool {
  /** Holds the copies; the view puts it where the shapes belong in its drawing order. */
  readonly layer = new Container();
  private readonly shapes: Graphics[] = [];
  private used = 0;

  /** `draw` traces the shape round (0, 0) at scale 1. */
  constructor(
    draw: (context: GraphicsContext) => void,
    private readonly context = new GraphicsContext(),
  ) {
    draw(this.context);
  }

  /** Starts a frame: every copy not taken again before `end` is faded out. */
  begin(): void {
    this.used = 0;
  }

  /** Shows the next copy at (x, y). */
  take(x: number, y: number, alpha: number, scale = 1): void {
    let shape = this.shapes[this.used];
    if (!shape) {
      shape = new Graphics(this.context);
      this.shapes.push(shape);
      this.layer.addChild(shape);
    }
    this.used += 1;
    placeShape(shape, x, y, alpha, scale);
  }

  end(): void {
    for (let i = this.used; i < this.shapes.length; i += 1) fadeShape(this.shapes[i]!);
  }

  /** The shape every copy draws. */
  get shape(): GraphicsContext {
    return this.context;
  }

  /** How many copies the last frame showed. */
  get shown(): number {
    return this.used;
  }

  destroy(): void {
    this.layer.destroy({ children: true });
    this.context.destroy();
  }
}

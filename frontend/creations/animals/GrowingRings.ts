import { Container, Graphics, GraphicsContext } from 'pixi.js';

/** How much bigger each prebuilt ring is than the one before: a ring's line is within 6 % of its width. */
const ladderStep = 1.12;

/**
 * Rings that widen with a constant line, from rings drawn once: the view's
 * constructor draws them at radii a small step apart, and a frame places,
 * scales and fades the nearest instead of drawing one; rings of one size
 * share their drawing, so another ring of a size costs no drawing. Call
 * `begin` before a frame's rings and `end` after them.
 */
export class GrowingRings {
  readonly container = new Container();
  /** Per prebuilt radius, its pooled shapes. */
  private readonly shapes: Graphics[][] = [];
  private readonly used: number[] = [];
  private readonly radii: number[] = [];
  /** The drawing of each radius, shared by its shapes and freed with the container. */
  private readonly drawn: GraphicsContext[] = [];

  /**
   * Rings of line `width` px and `colour`, from radius `least` to `most` px;
   * `copies` of each made at once; `squash` is their height over their
   * width (flat rings lie on water); `arc`, when given, draws only the arc
   * between those angles, radians.
   */
  constructor(
    private readonly width: number,
    private readonly colour: number,
    least: number,
    most: number,
    copies = 1,
    squash = 1,
    arc?: readonly [number, number],
  ) {
    for (let r = Math.max(1e-3, least); r < most * ladderStep; r *= ladderStep) {
      this.radii.push(r);
      this.shapes.push([]);
      this.used.push(0);
      const context = new GraphicsContext();
      if (arc) context.moveTo(r * Math.cos(arc[0]), r * Math.sin(arc[0])).arc(0, 0, r, arc[0], arc[1]);
      else context.ellipse(0, 0, r, r * squash);
      this.drawn.push(context.stroke({ color: this.colour, width: this.width }));
    }
    this.container.on('destroyed', () => {
      for (const context of this.drawn) context.destroy();
    });
    for (let k = 0; k < this.radii.length; k += 1) for (let c = 0; c < copies; c += 1) this.make(k);
  }

  begin(): void {
    this.used.fill(0);
  }

  /** A ring of radius r px at (x, y), tinted by `tint` (its colour when drawn white). */
  ring(x: number, y: number, r: number, alpha: number, tint = 0xffffff): void {
    const k = this.nearest(r);
    if (this.used[k] === this.shapes[k]!.length) this.make(k);
    const g = this.shapes[k]![this.used[k]!]!;
    this.used[k]! += 1;
    g.visible = true;
    g.position.set(x, y);
    g.scale.set(r / this.radii[k]!);
    g.alpha = alpha;
    g.tint = tint;
  }

  /** Hides what this frame did not use. */
  end(): void {
    this.shapes.forEach((list, k) => {
      for (let i = this.used[k]!; i < list.length; i += 1) list[i]!.visible = false;
    });
  }

  private nearest(r: number): number {
    const k = Math.round(Math.log(Math.max(r, this.radii[0]!) / this.radii[0]!) / Math.log(ladderStep));
    return Math.min(this.radii.length - 1, Math.max(0, k));
  }

  private make(k: number): void {
    const g = new Graphics(this.drawn[k]!);
    g.visible = false;
    this.container.addChild(g);
    this.shapes[k]!.push(g);
  }
}

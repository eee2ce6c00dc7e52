import { Container, Graphics, GraphicsContext } from 'pixi.js';

/** Rings that share one drawn shape: its line width in units of its radius. */
interface RingSet {
  readonly thickness: number;
  readonly shapes: Graphics[];
  used: number;
}

/**
 * Small round effects (pollen, bubbles) from shapes drawn once: a frame
 * places, sizes and tints pooled discs and rings instead of drawing them.
 * Call `begin` before a frame's dots and `end` after them.
 */
export class Sparks {
  readonly container = new Container();
  /** The unit disc every pooled disc shows, drawn once and freed with the container. */
  private readonly unitDisc = new GraphicsContext().circle(0, 0, 1).fill(0xffffff);
  private readonly discs: Graphics[] = [];
  private discsUsed = 0;
  private readonly rings: RingSet[] = [];

  /** Draws discs ahead, so that the first frames that use `count` discs draw none. */
  reserveDiscs(count: number): void {
    while (this.discs.length < count) this.addDisc();
  }

  constructor() {
    this.container.on('destroyed', () => this.unitDisc.destroy());
  }

  begin(): void {
    this.discsUsed = 0;
    for (const set of this.rings) set.used = 0;
  }

  /** A filled disc of radius r px. */
  disc(x: number, y: number, r: number, colour: number, alpha: number): void {
    if (this.discsUsed === this.discs.length) this.addDisc();
    place(this.discs[this.discsUsed]!, x, y, r, colour, alpha);
    this.discsUsed += 1;
  }

  /** A ring of radius r px and line `width` px. */
  ring(x: number, y: number, r: number, width: number, colour: number, alpha: number): void {
    const thickness = width / r;
    let set: RingSet | undefined;
    for (const s of this.rings) if (Math.abs(s.thickness - thickness) < 1e-6) set = s;
    if (!set) {
      set = { thickness, shapes: [], used: 0 };
      this.rings.push(set);
    }
    if (set.used === set.shapes.length) {
      const g = new Graphics().circle(0, 0, 1).stroke({ color: 0xffffff, width: thickness });
      this.container.addChild(g);
      set.shapes.push(g);
    }
    place(set.shapes[set.used]!, x, y, r, colour, alpha);
    set.used += 1;
  }

  private addDisc(): void {
    const g = new Graphics(this.unitDisc);
    g.visible = false;
    this.container.addChild(g);
    this.discs.push(g);
  }

  /** Hides what this frame did not use. */
  end(): void {
    for (let i = this.discsUsed; i < this.discs.length; i += 1) this.discs[i]!.visible = false;
    for (const set of this.rings) for (let i = set.used; i < set.shapes.length; i += 1) set.shapes[i]!.visible = false;
  }
}

function place(g: Graphics, x: number, y: number, r: number, colour: number, alpha: number): void {
  g.visible = true;
  g.position.set(x, y);
  g.scale.set(r, r);
  g.tint = colour;
  g.alpha = alpha;
}

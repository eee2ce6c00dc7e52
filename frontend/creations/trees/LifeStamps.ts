import { Graphics, type Container, type GraphicsContext } from 'pixi.js';

/**
 * The moving extras of a view as stamps: shapes traced once into contexts,
 * shown each frame by Graphics that are only placed, turned, scaled and faded.
 * Between `begin` and `end` each `put` shows the next Graphics of the pool,
 * in draw order; the rest are faded out. A pool Graphics is only handed
 * another context when the frame's order of shapes changes. Nothing is
 * shown or hidden once made: a shape that showed and hid would have the
 * layer gather its whole drawing again.
 */
export class LifeStamps {
  private readonly pool: Graphics[] = [];
  private used = 0;

  constructor(private readonly parent: Container) {}

  begin(): void {
    this.used = 0;
  }

  /** Shows `context` at (x, y) turned by `rotation` rad, scaled by sx, sy and faded to `alpha`. */
  put(context: GraphicsContext, x: number, y: number, rotation = 0, sx = 1, sy = 1, alpha = 1): void {
    if (this.used === this.pool.length) this.pool.push(this.parent.addChild(new Graphics(context)));
    const g = this.pool[this.used]!;
    this.used += 1;
    if (g.context !== context) g.context = context;
    g.position.set(x, y);
    g.rotation = rotation;
    g.scale.set(sx, sy);
    g.alpha = alpha;
  }

  /** Fades out what this frame did not put; answers whether anything shows. */
  end(): boolean {
    for (let i = this.used; i < this.pool.length; i += 1) this.pool[i]!.alpha = 0;
    return this.used > 0;
  }

  /** Whether any shape was ever put: the parent shows from then on. */
  get made(): boolean {
    return this.pool.length > 0;
  }
}

import { GraphicsContext } from 'pixi.js';

/**
 * A shape that bends as it moves, traced once at `count` steps of its
 * motion k (0 to 1): a frame shows the nearest step, so a Graphics is only
 * handed another context and nothing is traced again.
 */
export class ShapeFrames {
  private readonly frames: GraphicsContext[] = [];

  constructor(count: number, trace: (g: GraphicsContext, k: number) => void) {
    for (let i = 0; i < count; i += 1) {
      const g = new GraphicsContext();
      trace(g, count > 1 ? i / (count - 1) : 0);
      this.frames.push(g);
    }
  }

  /** The step nearest k (clamped to 0..1). */
  at(k: number): GraphicsContext {
    const last = this.frames.length - 1;
    return this.frames[Math.round(Math.min(1, Math.max(0, k)) * last)]!;
  }

  destroy(): void {
    for (const g of this.frames.splice(0)) g.destroy();
  }
}

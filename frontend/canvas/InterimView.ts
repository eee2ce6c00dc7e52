import { Graphics } from 'pixi.js';
import type { CreationView } from '../creations/contract/CreationView';
import { drawRevealedPath, revealLagMs } from '../creations/drawing/drawRevealedPath';
import type { Stroke } from '../model/Stroke';

/** Line width of the interim path, world px. */
const pathWidthPx = 6;

/**
 * The plain stand-in for a material whose family has no view yet: the
 * stroke's revealed path in the material's colour.
 */
export class InterimView implements CreationView {
  readonly container = new Graphics();
  /** The path's half width: the picture is a function of the stroke time. */
  readonly reach = pathWidthPx / 2;
  private drawnCount = -1;
  private settled = false;

  constructor(
    private readonly stroke: Stroke,
    private readonly colour: number,
  ) {}

  update(strokeTime: number): void {
    const points = this.stroke.points;
    if (points.length !== this.drawnCount) this.settled = false;
    if (this.settled) return;
    const elapsed = strokeTime - this.stroke.startedAt;
    const g = this.container;
    g.clear();
    const first = points[0];
    if (first && first.time + revealLagMs <= elapsed) {
      g.circle(first.x, first.y, pathWidthPx / 2).fill(this.colour);
    }
    drawRevealedPath(g, this.stroke, elapsed, this.colour, pathWidthPx, 1);
    this.drawnCount = points.length;
    const last = points.at(-1);
    this.settled = last !== undefined && last.time + revealLagMs <= elapsed;
  }

  resting(): boolean {
    return this.settled;
  }

  destroy(): void {
    this.container.destroy();
  }
}

export function interimViewFactory(colour: number): (stroke: Stroke) => CreationView {
  return (stroke) => new InterimView(stroke, colour);
}

import type { Stroke } from '../../model/Stroke';

/**
 * The layout of one creation: a pure function of the stroke and its seed,
 * rebuilt only when the stroke's point count changes.
 */
export class CreationLayout<Layout> {
  /** The point count of the stroke when last laid out; -1 before the first. */
  pointCount = -1;
  private layout: Layout | undefined;

  constructor(private readonly build: (stroke: Stroke) => Layout) {}

  /** The layout for the stroke as it is now; `changed` after a rebuild. */
  current(stroke: Stroke): { layout: Layout; changed: boolean } {
    if (this.layout === undefined || stroke.points.length !== this.pointCount) {
      this.layout = this.build(stroke);
      this.pointCount = stroke.points.length;
      return { layout: this.layout, changed: true };
    }
    return { layout: this.layout, changed: false };
  }
}

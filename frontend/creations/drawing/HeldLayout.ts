import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from './CreationLayout';

/**
 * A view's layout and whether the last frame it drew holds: a held frame
 * stays as it is until the layout or the motion setting changes, or the
 * view lets it go (a new environment).
 */
export class HeldLayout<Layout> {
  private readonly layouts: CreationLayout<Layout>;
  private held = false;
  private heldMotion: boolean | undefined;
  /** Whether the layout or the motion setting changed at the last `next`. */
  renewed = false;

  constructor(build: (stroke: Stroke) => Layout) {
    this.layouts = new CreationLayout(build);
  }

  /** The layout to draw at this update, or none while the last frame holds. */
  next(stroke: Stroke, reduced: boolean): Layout | undefined {
    const { layout, changed } = this.layouts.current(stroke);
    this.renewed = changed || this.heldMotion !== reduced;
    if (this.renewed) this.held = false;
    this.heldMotion = reduced;
    return this.held ? undefined : layout;
  }

  /** Whether the frame just drawn holds. */
  hold(holds: boolean): void {
    this.held = holds;
  }

  get holding(): boolean {
    return this.held;
  }
}

import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { HeldLayout } from '../drawing/HeldLayout';
import type { CreationView } from '../contract/CreationView';

/** What a wind view draws with in one frame; one object per view, filled again each frame. */
export interface WindFrame<Layout> {
  layout: Layout;
  /** Stroke time since the stroke's start, ms. */
  elapsed: number;
  /** Animation time, s: elapsed / 1000, 0 under reduced motion. */
  t: number;
  reduced: boolean;
}

/**
 * A wind view in two kinds of Graphics layers, bottom first: still layers,
 * drawn again only while their picture still changes (until `stillUntil`)
 * and then kept, and the few moving layers whose shapes truly change every
 * frame, cleared and drawn again. Under reduced motion it draws one frame
 * and holds it until the stroke or the motion setting changes.
 */
export abstract class StillMovingView<Layout> implements CreationView {
  /** A render group of its own, so that its moving shapes do not pack the layer's other shapes again. */
  readonly container = new Container({ isRenderGroup: true });
  private readonly layouts: HeldLayout<Layout>;
  private readonly still: Graphics[] = [];
  private readonly moving: Graphics[] = [];
  private readonly frame: WindFrame<Layout>;
  /** Whether the still layers hold their last picture for good. */
  private stillDone = false;

  constructor(
    protected readonly stroke: Stroke,
    build: (stroke: Stroke) => Layout,
    /** How far the drawing reaches past the stroke's points, px. */
    readonly reach: number,
  ) {
    this.layouts = new HeldLayout(build);
    this.frame = { layout: undefined as unknown as Layout, elapsed: 0, t: 0, reduced: false };
  }

  /** A new Graphics layer over the ones made before: still, or cleared every frame when `moving`. */
  protected layer(moving: boolean): Graphics {
    const g = new Graphics();
    this.container.addChild(g);
    (moving ? this.moving : this.still).push(g);
    return g;
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const layout = this.layouts.next(this.stroke, reducedMotion);
    if (this.layouts.renewed) this.stillDone = false;
    if (layout === undefined) return;
    const frame = this.frame;
    frame.layout = layout;
    frame.elapsed = strokeTime - this.stroke.startedAt;
    frame.t = reducedMotion ? 0 : frame.elapsed / 1000;
    frame.reduced = reducedMotion;
    if (!this.stillDone) {
      for (const g of this.still) g.clear();
      this.drawStill(frame);
      this.stillDone = frame.elapsed >= this.stillUntil(frame);
    }
    // A moving layer left empty is not cleared: a settled view may draw its motion otherwise.
    for (const g of this.moving) if (g.context.instructions.length > 0) g.clear();
    this.drawMoving(frame);
    this.layouts.hold(reducedMotion && this.holdsUnderReducedMotion(frame));
  }

  /** The stroke time from which the still layers' picture no longer changes, ms. */
  protected abstract stillUntil(frame: WindFrame<Layout>): number;

  /** Whether a frame drawn under reduced motion stays as it is; the kinds whose items still grow say no. */
  protected holdsUnderReducedMotion(_frame: WindFrame<Layout>): boolean {
    return true;
  }

  /** Draws the still layers' picture of this frame into them, cleared. */
  protected abstract drawStill(frame: WindFrame<Layout>): void;

  /** Draws the moving layers' picture of this frame into them, cleared. */
  protected abstract drawMoving(frame: WindFrame<Layout>): void;

  resting(): boolean {
    return this.layouts.holding;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}

import { Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { finalElapsedMs } from './groundScheme';
import { GroundView, type GroundTiming } from './GroundView';

/** A living touch of one item: display objects drawn once, moved each frame. */
export interface Touch {
  /** Elapsed stroke ms from which it shows: its item has come to rest by then. */
  readonly from: number;
  readonly node: Container;
  /**
   * Moves it to elapsed seconds s (0 under reduced motion) by place, scale
   * and alpha alone; it allocates nothing.
   */
  move(s: number, reduced: boolean): void;
}

/**
 * A stone whose living touches (glints, sheens, drips) are display objects
 * drawn once per layout and environment and then moved by their transforms
 * and alphas, so a settled stroke calls no Graphics drawing per frame. The
 * `live` layer is left for touches that only play while the stroke grows.
 */
export abstract class SettledTouchesView<Layout extends GroundTiming> extends GroundView<Layout> {
  private readonly touchNode = new Container();
  private touches: Touch[] = [];
  /** What the touches were built for: point count and environment version. */
  private touchPoints = -1;
  private touchVersion = -1;
  /** What the scheme last ran for once settled; it is skipped while nothing changes. */
  private seenPoints = -1;
  private seenVersion = -1;
  private seenReduced: boolean | undefined;
  private held = false;
  /** Whether the kind draws touches on `live` that play only while the stroke grows. */
  protected growthTouches = false;

  constructor(stroke: Stroke, build: (stroke: Stroke) => Layout) {
    super(stroke, build);
    this.container.addChild(this.touchNode);
  }

  /** The living touches of the current layout, built at the current wetness. */
  protected abstract buildTouches(): Touch[];

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const points = this.stroke.points.length;
    const version = this.environmentVersion;
    if (!this.isSettled || points !== this.seenPoints || version !== this.seenVersion || reducedMotion !== this.seenReduced) {
      // The growth-only touches on `live` stop once the still parts settle.
      this.moves = this.growthTouches && !this.isSettled;
      super.update(strokeTime, worldTime, reducedMotion);
      if (this.isSettled && this.moves) {
        this.moves = false;
        this.live.clear();
      }
      this.seenPoints = points;
      this.seenVersion = version;
      this.seenReduced = reducedMotion;
    }
    if (points !== this.touchPoints || version !== this.touchVersion) {
      this.touchPoints = points;
      this.touchVersion = version;
      for (const t of this.touches) t.node.destroy({ children: true });
      this.touches = this.buildTouches();
      for (const t of this.touches) this.touchNode.addChild(t.node);
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    const e = reducedMotion && this.finalWhenReduced ? finalElapsedMs : elapsed;
    const s = reducedMotion ? 0 : elapsed / 1000;
    for (let i = 0; i < this.touches.length; i += 1) {
      const t = this.touches[i]!;
      const on = e >= t.from;
      t.node.visible = on;
      if (on) t.move(s, reducedMotion);
    }
    this.held = reducedMotion && this.isSettled;
  }

  /** Settled, it rests under reduced motion or when it has no touches to move. */
  override resting(): boolean {
    return this.isSettled && (this.held || this.touches.length === 0);
  }
}

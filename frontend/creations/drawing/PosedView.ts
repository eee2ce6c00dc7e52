import { Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { HeldLayout } from './HeldLayout';

/**
 * A view whose shapes are built once per layout and posed at each update by
 * position, scale, skew, rotation, tint and alpha. It keeps the layout, builds
 * the shapes again only when the layout changes, keeps the surroundings it is
 * handed (`Env`, the creation contract's environment), and holds a pose that
 * says it stays (under reduced motion) until the stroke, the surroundings or
 * the motion setting changes.
 */
export abstract class PosedView<Layout, Env> {
  /** A render group of its own, so that posing its shapes does not pack the layer's other shapes again. */
  readonly container = new Container({ isRenderGroup: true });
  private readonly layouts: HeldLayout<Layout>;
  private builtFor: Layout | undefined;
  private env: Env | undefined;

  constructor(
    protected readonly stroke: Stroke,
    build: (stroke: Stroke) => Layout,
    /** How far the drawing reaches past the stroke's points, px. */
    readonly reach: number,
  ) {
    this.layouts = new HeldLayout(build);
  }

  environment(env: Env): void {
    this.env = env;
    this.layouts.hold(false);
  }

  update(strokeTime: number, worldTime: number, reduced: boolean): void {
    const layout = this.layouts.next(this.stroke, reduced);
    if (layout === undefined) return;
    if (this.builtFor !== layout) {
      this.build(layout);
      this.builtFor = layout;
    }
    this.layouts.hold(this.pose(layout, strokeTime - this.stroke.startedAt, worldTime, reduced, reduced ? undefined : this.env));
  }

  /** Builds the shapes of a new layout, in place of the ones before. */
  protected abstract build(layout: Layout): void;

  /**
   * Poses the shapes at `elapsed` ms since the stroke's start and world time
   * `worldTime` s, with the surroundings (none under reduced motion); answers
   * whether the pose stays as it is until something changes.
   */
  protected abstract pose(layout: Layout, elapsed: number, worldTime: number, reduced: boolean, env: Env | undefined): boolean;

  resting(): boolean {
    return this.layouts.holding;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}

import { Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { metalReach, type MetalStroke } from './metalScheme';
import type { MetalItem } from './MetalItemsView';

/**
 * Metal objects whose nodes are built once per item (`rebuild`, after a new
 * layout) and then posed each frame (`pose`), by transform wherever the
 * motion allows. Under reduced motion the view poses once when every item
 * has arrived and then holds still.
 */
export abstract class PosedMetalView<Item extends MetalItem, Layout extends { readonly items: readonly Item[] }> implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  protected layout: Layout;
  private readonly layouts: CreationLayout<Layout>;
  private built = false;
  private still = false;
  /** The birth of the last born item of the layout, ms. */
  private lastBorn = -Infinity;

  constructor(
    protected readonly stroke: Stroke,
    build: (stroke: MetalStroke) => Layout,
    /** How long after its birth an item has arrived, ms. */
    private readonly arriveMs = 0,
  ) {
    this.layouts = new CreationLayout(build);
    this.layout = this.layouts.current(stroke).layout;
  }

  /** Makes or keeps the nodes of the current layout's items. */
  protected abstract rebuild(): void;
  /** Poses every item at elapsed e ms. */
  protected abstract pose(e: number, worldTime: number, reduced: boolean): void;
  /** Each frame the view holds still under reduced motion: its held pictures follow the scale they are seen at. */
  protected holdStill(): void {}

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    this.layout = layout;
    if (changed || !this.built) {
      this.built = true;
      this.still = false;
      // Items may be sorted for drawing, so the last born is not always the last listed.
      this.lastBorn = -Infinity;
      for (const item of layout.items) this.lastBorn = Math.max(this.lastBorn, item.bornAt);
      this.rebuild();
    }
    const e = strokeTime - this.stroke.startedAt;
    const allIn = e >= this.lastBorn + this.arriveMs;
    if (reducedMotion && this.still && allIn) return this.holdStill();
    this.pose(e, worldTime, reducedMotion);
    this.still = reducedMotion && allIn;
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}

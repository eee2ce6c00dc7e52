import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { byY, latestOf, type MineralStroke } from './mineralScheme';
import { ageAt, MineralView, type MineralFrame } from './MineralView';

/** An item of a gem: born at its own stroke time, ms, placed at its own height, px. */
interface BornItem {
  readonly bornAt: number;
  readonly y: number;
}

/**
 * A gem of items that are each born at their own time and grow for `growMs`:
 * each shown item is drawn on the body layer in turn, from the back to the
 * front when `backToFront`, and the body settles 40 ms after the last item
 * has grown.
 */
export abstract class MineralItemsView<Item extends BornItem> extends MineralView<Item[]> {
  protected readonly body = this.layer(false);
  private sorted: { source: Item[]; list: Item[] } | undefined;

  constructor(
    stroke: Stroke,
    build: (stroke: MineralStroke) => Item[],
    private readonly growMs: number,
    private readonly inDepth = false,
  ) {
    super(stroke, build);
  }

  /** Draws one shown item `age` ms old on the body layer `g`. */
  protected abstract drawItem(g: Graphics, item: Item, age: number): void;

  protected drawBody(frame: MineralFrame): void {
    for (const item of this.inDepth ? this.backToFront() : this.layout) {
      const age = ageAt(frame, item.bornAt);
      if (age !== undefined) this.drawItem(this.body, item, age);
    }
  }

  protected settlesAt(): number {
    return latestOf(this.layout, (item) => item.bornAt) + this.growMs + 40;
  }

  /** The items from the back to the front (top to bottom), sorted once per layout. */
  protected backToFront(): readonly Item[] {
    if (this.sorted?.source !== this.layout) this.sorted = { source: this.layout, list: byY(this.layout) };
    return this.sorted.list;
  }
}

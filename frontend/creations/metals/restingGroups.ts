import { Container, Graphics } from 'pixi.js';
import { HeldPictures } from '../drawing/HeldPicture';
import { showIfDrawn } from './metalScheme';

/**
 * When a view's held pictures are held again: for a few frames after one of
 * them changed, and when the view is seen at another scale or pixel density;
 * a settled frame in between reads one transform and holds nothing.
 */
export class HoldTimes {
  private scale = Number.NaN;
  private fresh = 0;

  /** A picture was drawn again or made: hold them over the next frames. */
  changed(): void {
    this.fresh = 3;
  }

  /** Whether to hold the pictures of `view` in this frame. */
  due(view: Container): boolean {
    const m = view.worldTransform;
    // Seen on another display, the pictures want another resolution too.
    const scale = Math.hypot(m.a, m.b) * (globalThis.devicePixelRatio || 1);
    if (scale !== this.scale) {
      this.scale = scale;
      this.fresh = Math.max(this.fresh, 1);
    }
    if (this.fresh === 0) return false;
    this.fresh -= 1;
    return true;
  }
}

/** The widest and tallest a group of resting items spans, px, so that its texture stays compact. */
const groupPx = 160;

/**
 * Resting items drawn into groups of neighbours, each group kept as one
 * texture, instead of into one layer along the whole stroke: a frame draws a
 * quad per stretch of the stroke. Items are grouped in their order, a group
 * taking the next item while its box stays within `groupPx`.
 */
export class RestingGroups {
  readonly node = new Container();
  private readonly shapes: Graphics[] = [];
  private groupOf: number[] = [];
  private readonly pictures = new HeldPictures(1);
  /** The groups were drawn again since they were last shown. */
  private redrawn = false;
  /** The count of resting items the groups were drawn for; -1 before the first. */
  private drawnFor = -1;
  private readonly times = new HoldTimes();

  /** Groups a new layout's items, each seen round (x, y) within r px; every group is cleared. */
  regroup(items: readonly { readonly x: number; readonly y: number; readonly r: number }[]): void {
    this.groupOf = [];
    let group = -1;
    let [x0, y0, x1, y1] = [0, 0, 0, 0];
    for (const { x, y, r } of items) {
      const [a0, b0, a1, b1] = [Math.min(x0, x - r), Math.min(y0, y - r), Math.max(x1, x + r), Math.max(y1, y + r)];
      if (group >= 0 && a1 - a0 <= groupPx && b1 - b0 <= groupPx) [x0, y0, x1, y1] = [a0, b0, a1, b1];
      else {
        group += 1;
        [x0, y0, x1, y1] = [x - r, y - r, x + r, y + r];
      }
      this.groupOf.push(group);
    }
    while (this.shapes.length <= group) {
      const g = new Graphics();
      this.shapes.push(g);
      this.node.addChild(g);
    }
    this.begin();
    this.drawnFor = -1;
  }

  /**
   * Where an item drawn into `g` goes: the resting layer's drawing of item
   * `index` goes to its group instead, the groups cleared first whenever the
   * count of resting items, `resting`, has changed since they were drawn.
   */
  target(g: Graphics, restingLayer: Graphics, resting: number, index: number): Graphics {
    if (g !== restingLayer) return g;
    if (this.drawnFor !== resting) {
      this.drawnFor = resting;
      this.begin();
    }
    return this.of(index);
  }

  /** Before the resting items are drawn again: every group is cleared. */
  begin(): void {
    for (const g of this.shapes) {
      this.pictures.release(g);
      g.clear();
    }
    this.redrawn = true;
    this.times.changed();
  }

  /** The drawing item `index` rests in. */
  of(index: number): Graphics {
    return this.shapes[this.groupOf[index] ?? 0]!;
  }

  /** Holds every group that shows anything as its texture, at the scale it is seen at. */
  hold(): void {
    if (this.redrawn) showIfDrawn(...this.shapes);
    this.redrawn = false;
    const due = this.times.due(this.node);
    for (const g of this.shapes) if (g.visible && (due || !g.isCachedAsTexture)) this.pictures.hold(g, true);
  }
}

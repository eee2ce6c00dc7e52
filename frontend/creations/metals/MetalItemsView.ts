import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { HeldPictures } from '../drawing/HeldPicture';
import type { CreationView } from '../contract/CreationView';
import { metalReach, showIfDrawn, type MetalStroke } from './metalScheme';

/** One placed object: it appears at its stroke time `bornAt`, ms. */
export interface MetalItem {
  readonly bornAt: number;
}

/** What an object is drawn at: its age (ms), the elapsed seconds, and whether it is drawn at rest. */
export interface ItemFrame {
  age: number;
  s: number;
  reduced: boolean;
  rest: boolean;
}

/**
 * The scheme of the metal objects: items born along the stroke arrive with
 * their springs and then rest. Resting items are baked into `restingLayer`,
 * or, for a kind that cuts its items into parts (`restingParts`), into one
 * Graphics per part, kept as one texture once every item of it rests; a
 * part is redrawn only when the number of its items at rest changes; items still arriving (and
 * those that never rest) are drawn into `movingLayer` each frame, glints
 * over everything. Under reduced motion every born item is drawn at rest,
 * its glint still, and the view stops redrawing once all are born.
 */
export abstract class MetalItemsView<Item extends MetalItem, Layout extends { readonly items: readonly Item[] }> implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  protected readonly restingLayer = new Graphics();
  protected readonly movingLayer = new Graphics();
  protected readonly glintLayer = new Graphics();
  /** The resting items' Graphics by part, `restingLayer` first. */
  private readonly restingNodes = new Container();
  /** Each item's part, each part's items drawn at rest (-1 when unknown) and whether they all rest. */
  private partOf: readonly number[] = [];
  private partCounts: number[] = [];
  private partDone: boolean[] = [];
  /** The view's held pictures: its resting parts and any the kind holds. */
  protected readonly pictures = new HeldPictures(1);
  protected layout: Layout;
  private readonly layouts: CreationLayout<Layout>;
  /** Items baked into the resting layer; -1 when unknown. */
  settledCount = -1;
  private reduced: boolean | undefined;
  private allAtRest = false;
  /** The live parts are shown by the kind's `poseLive`. */
  private posed = false;
  private readonly frame: ItemFrame = { age: 0, s: 0, reduced: false, rest: false };
  /** From this elapsed ms on, every item that rests has rested and every item can be posed; NaN until known. */
  private completeFrom = NaN;

  constructor(
    protected readonly stroke: Stroke,
    build: (stroke: MetalStroke) => Layout,
  ) {
    this.layouts = new CreationLayout(build);
    this.layout = this.layouts.current(stroke).layout;
    this.restingNodes.addChild(this.restingLayer);
    this.container.addChild(this.restingNodes, this.movingLayer, this.glintLayer);
  }

  /**
   * Each item's part, contiguous and rising from 0, for a kind whose resting
   * items are drawn in parts (stretches of the stroke) each kept as one
   * texture; empty for one resting layer drawn directly.
   */
  protected restingParts(_items: readonly Item[]): readonly number[] {
    return [];
  }

  /** The elapsed ms from which an item holds its rest pose; Infinity for one that keeps moving. */
  protected abstract restsAt(item: Item, reduced: boolean): number;
  /** Draws one item at its frame's pose. */
  protected abstract drawItem(g: Graphics, item: Item, index: number, frame: Readonly<ItemFrame>): void;
  /** Draws the parts of an item that stay live at rest (glints, needles); under reduced motion they are drawn still, once, with the item. */
  protected drawLive(_g: Graphics, _item: Item, _index: number, _frame: Readonly<ItemFrame>): void {}
  /**
   * Once every item rests, with motion: shows the live parts by moving
   * display objects the kind builds once, to elapsed ms `e`, allocating
   * nothing; false for a kind that draws them each frame.
   */
  protected poseLive(_e: number): boolean {
    return false;
  }
  /** Whether an item's pose can be shown by `poseLive` from elapsed ms e: by default once it rests. */
  protected posable(item: Item, e: number): boolean {
    return e >= this.restsAt(item, false);
  }
  /** The posed live parts go, as the items are drawn again. */
  protected dropLive(): void {}
  /** Work of the whole view before the items, such as a cord; `changed`: the layout was rebuilt. */
  protected beforeItems(_e: number, _reduced: boolean, _changed: boolean): void {}

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    this.layout = layout;
    if (changed || this.reduced !== reducedMotion) {
      this.settledCount = -1;
      this.reduced = reducedMotion;
      this.allAtRest = false;
      this.completeFrom = NaN;
      if (this.posed) this.dropLive();
      this.posed = false;
      this.layoutChanged();
      this.cutParts();
    }
    const e = strokeTime - this.stroke.startedAt;
    if (this.allAtRest) return this.holdResting();
    this.beforeItems(e, reducedMotion, changed);
    const items = layout.items;
    const frame = this.frame;
    frame.s = e / 1000;
    frame.reduced = reducedMotion;
    const complete = e >= this.completeFrom;
    let atRest = this.settledCount;
    if (!complete) {
      atRest = 0;
      let never = 0;
      for (let i = 0; i < items.length; i += 1) {
        const restsAt = this.restsAt(items[i]!, reducedMotion);
        if (e >= restsAt) atRest += 1;
        else if (restsAt === Infinity) never += 1;
      }
      if (atRest + never === items.length && (reducedMotion || this.allPosable(e))) this.completeFrom = e;
    }
    if (atRest !== this.settledCount) {
      this.settledCount = atRest;
      this.drawResting(e, reducedMotion);
    }
    this.holdResting();
    frame.rest = false;
    if (!reducedMotion && (complete || this.allPosable(e)) && this.poseLive(e)) {
      if (!this.posed) {
        this.movingLayer.clear();
        this.glintLayer.clear();
        showIfDrawn(this.restingLayer, this.movingLayer, this.glintLayer);
      }
      this.posed = true;
      return;
    }
    if (this.posed) this.dropLive();
    this.posed = false;
    this.movingLayer.clear();
    this.glintLayer.clear();
    items.forEach((item, i) => {
      const age = e - item.bornAt;
      if (age < 0) return;
      frame.age = age;
      if (e < this.restsAt(item, reducedMotion)) this.drawItem(this.movingLayer, item, i, frame);
      if (!reducedMotion) this.drawLive(this.glintLayer, item, i, frame);
    });
    showIfDrawn(this.restingLayer, this.movingLayer, this.glintLayer);
    this.allAtRest = reducedMotion && atRest === items.length && this.settledOnce();
  }

  /** Makes one Graphics per part of the layout's items. */
  private cutParts(): void {
    const partOf = this.restingParts(this.layout.items);
    this.partOf = partOf;
    const count = partOf.length > 0 ? partOf[partOf.length - 1]! + 1 : 1;
    const parts = this.restingNodes.children;
    for (const part of parts) this.pictures.release(part);
    while (parts.length < count) this.restingNodes.addChild(new Graphics());
    if (parts.length > count) for (const part of this.restingNodes.removeChildren(count)) part.destroy();
    this.partCounts = Array.from({ length: count }, () => -1);
    this.partDone = Array.from({ length: count }, () => false);
  }

  /** Draws again each part whose number of items at rest changed. */
  private drawResting(e: number, reduced: boolean): void {
    const items = this.layout.items;
    const frame = this.frame;
    const counts = this.partCounts.map(() => 0);
    const done = this.partDone.fill(true);
    items.forEach((item, i) => {
      const part = this.partOf[i] ?? 0;
      const restsAt = this.restsAt(item, reduced);
      if (e >= restsAt) counts[part]! += 1;
      else if (restsAt < Infinity) done[part] = false;
    });
    const parts = this.restingNodes.children as Graphics[];
    frame.rest = true;
    counts.forEach((count, part) => {
      if (count === this.partCounts[part]) return;
      this.partCounts[part] = count;
      const g = parts[part]!;
      this.pictures.release(g);
      g.clear();
      items.forEach((item, i) => {
        if ((this.partOf[i] ?? 0) !== part || e < this.restsAt(item, reduced)) return;
        frame.age = Math.max(0, e - item.bornAt);
        this.drawItem(g, item, i, frame);
        if (reduced) this.drawLive(g, item, i, frame);
      });
      showIfDrawn(g);
    });
  }

  /** Keeps each part whose items all rest as one texture, at the scale it is seen at. */
  private holdResting(): void {
    if (this.partOf.length === 0) return;
    const parts = this.restingNodes.children;
    for (let i = 0; i < parts.length; i += 1) this.pictures.hold(parts[i]!, this.partDone[i]! && parts[i]!.visible);
  }

  private allPosable(e: number): boolean {
    const items = this.layout.items;
    for (let i = 0; i < items.length; i += 1) if (!this.posable(items[i]!, e)) return false;
    return true;
  }

  /** Whether nothing but the items changes with time (a kind with a cord says when it is complete). */
  protected settledOnce(): boolean {
    return true;
  }

  /** The layout was rebuilt or the motion setting changed: caches go. */
  protected layoutChanged(): void {}

  resting(): boolean {
    return this.allAtRest;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}

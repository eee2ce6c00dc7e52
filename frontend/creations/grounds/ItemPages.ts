import { Container, Graphics } from 'pixi.js';
import { HeldPictures } from '../drawing/HeldPicture';

/**
 * Items drawn in pages of a fixed size, each page a Graphics of its own that
 * is redrawn only while one of its items still moves, or when its contents
 * or the drawing's key change. So a long stroke whose early items have
 * settled redraws only its newest pages. A page whose items all hold
 * still is kept as one texture.
 */
export class ItemPages<Item> {
  readonly node = new Container();
  private keys: string[] = [];
  /** Whether each page holds still. */
  private still: boolean[] = [];
  private readonly pictures = new HeldPictures(1);

  constructor(private readonly size: number) {}

  /**
   * Draws the pages of `items` at elapsed e ms; `movesUntil` is the elapsed ms
   * from which an item holds still; `key` names everything else the picture
   * depends on (wetness, reduced motion); `paint` gets the index of the
   * page's first item.
   */
  draw(items: readonly Item[], e: number, key: string, movesUntil: (item: Item) => number, paint: (g: Graphics, page: readonly Item[], first: number) => void): void {
    const count = Math.ceil(items.length / this.size);
    while (this.node.children.length < count) this.node.addChild(new Graphics());
    while (this.node.children.length > count) this.node.removeChildAt(this.node.children.length - 1).destroy();
    this.keys.length = count;
    this.still.length = count;
    for (let p = 0; p < count; p += 1) {
      const page = items.slice(p * this.size, (p + 1) * this.size);
      let until = -Infinity;
      for (const item of page) until = Math.max(until, movesUntil(item));
      const pageKey = `${key}|${page.length}|${JSON.stringify(page[page.length - 1])}|${e < until ? e : 'still'}`;
      const g = this.node.children[p] as Graphics;
      const still = e >= until;
      this.still[p] = still;
      if (pageKey === this.keys[p]) {
        this.pictures.hold(g, still);
        continue;
      }
      this.keys[p] = pageKey;
      this.pictures.release(g);
      g.clear();
      paint(g, page, p * this.size);
      this.pictures.hold(g, still);
    }
  }

  /**
   * The pages join the batch of the group the node is in: the node stops
   * being a render group of its own, its still pages held again inside it.
   */
  join(): void {
    if (!this.node.isRenderGroup) return;
    const pages = this.pages;
    for (const g of pages) this.pictures.release(g);
    this.node.isRenderGroup = false;
    for (let p = 0; p < pages.length; p += 1) this.pictures.hold(pages[p]!, this.still[p] === true);
  }

  /** Before the pages are drawn again: the node is a render group of its own again, its pages drawn directly. */
  part(): void {
    if (this.node.isRenderGroup) return;
    for (const g of this.pages) this.pictures.release(g);
    this.node.isRenderGroup = true;
  }

  /** The page Graphics, first items first. */
  get pages(): readonly Graphics[] {
    return this.node.children as Graphics[];
  }
}

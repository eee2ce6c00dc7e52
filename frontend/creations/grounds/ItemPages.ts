import { Container, Graphics } from 'pixi.js';

/**
 * Items drawn in pages of a fixed size, each page a Graphics of its own that
 * is redrawn only while one of its items still moves, or when its contents
 * or the drawing's key change. So a long stroke whose early items have
 * settled redraws only its newest pages.
 */
export class ItemPages<Item> {
  readonly node = new Container();
  private keys: string[] = [];

  constructor(private readonly size: number) {}

  /**
   * Draws the pages of `items` at elapsed e ms; `movesUntil` is the elapsed ms
   * from which an item holds still; `key` names everything else the picture
   * depends on (wetness, reduced motion).
   */
  draw(items: readonly Item[], e: number, key: string, movesUntil: (item: Item) => number, paint: (g: Graphics, page: readonly Item[]) => void): void {
    const count = Math.ceil(items.length / this.size);
    while (this.node.children.length < count) this.node.addChild(new Graphics());
    while (this.node.children.length > count) this.node.removeChildAt(this.node.children.length - 1).destroy();
    this.keys.length = count;
    for (let p = 0; p < count; p += 1) {
      const page = items.slice(p * this.size, (p + 1) * this.size);
      let until = -Infinity;
      for (const item of page) until = Math.max(until, movesUntil(item));
      const pageKey = `${key}|${page.length}|${JSON.stringify(page[page.length - 1])}|${e < until ? e : 'still'}`;
      if (pageKey === this.keys[p]) continue;
      this.keys[p] = pageKey;
      const g = this.node.children[p] as Graphics;
      g.clear();
      paint(g, page);
    }
  }

  /** The page Graphics, first items first. */
  get pages(): readonly Graphics[] {
    return this.node.children as Graphics[];
  }
}

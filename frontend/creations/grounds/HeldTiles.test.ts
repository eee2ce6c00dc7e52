// @vitest-environment jsdom
import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { CreationView } from '../contract/CreationView';
import { describe, expect, it } from 'vitest';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import { groundViews } from './groundViews';
import { HeldTiles } from './HeldTiles';

const boxes = (tiles: HeldTiles) => tiles.node.children.map((t) => t.boundsArea!);

describe('HeldTiles', () => {
  it.each([
    ['one small shape', (c: GraphicsContext) => c.circle(50, 50, 20).fill(0x336699), 1],
    ['a band 1000 px long', (c: GraphicsContext) => c.rect(0, 0, 1000, 30).fill(0x336699), 6],
    ['two shapes far apart on a diagonal', (c: GraphicsContext) => c.circle(0, 0, 10).fill(0x336699).circle(900, 900, 10).fill(0x336699), 2],
    ['a stroked line', (c: GraphicsContext) => c.moveTo(0, 0).lineTo(400, 0).stroke({ color: 0x336699, width: 8 }), 3],
  ])('holds %s as tiles of its drawn parts, each a held texture of the shared drawing', (_name, draw, count) => {
    const context = new GraphicsContext();
    draw(context);
    const tiles = new HeldTiles();
    new Container().addChild(tiles.node);
    tiles.hold(context);
    expect(tiles.count).toBe(count);
    for (const tile of tiles.node.children) {
      expect(tile.isCachedAsTexture).toBe(true);
      expect((tile.children[0] as Graphics).context).toBe(context);
      expect(tile.boundsArea!.width).toBeLessThanOrEqual(192);
      expect(tile.boundsArea!.height).toBeLessThanOrEqual(192);
    }
    // The tiles meet edge to edge and together cover the drawing's box along each row.
    const box = context.bounds;
    const covered = boxes(tiles).reduce((sum, b) => sum + b.width * b.height, 0);
    const hull = boxes(tiles).reduce((r, b) => ({ x0: Math.min(r.x0, b.x), x1: Math.max(r.x1, b.x + b.width) }), { x0: Infinity, x1: -Infinity });
    expect(hull.x0).toBeLessThanOrEqual(box.minX);
    expect(hull.x1).toBeGreaterThanOrEqual(box.maxX);
    expect(covered).toBeLessThan(box.width * box.height + 4 * (box.width + box.height) + 16 + 1);
    tiles.drop();
    expect(tiles.count).toBe(0);
    expect(context.instructions.length).toBeGreaterThan(0);
  });

  it('under a mask shows the drawing once, drawn directly by the first tile, and all tiles again once held', () => {
    const context = new GraphicsContext().rect(0, 0, 1000, 30).fill(0x336699);
    const tiles = new HeldTiles();
    const parent = new Container();
    parent.addChild(tiles.node);
    parent.mask = new Graphics().rect(0, 0, 500, 30).fill(0xffffff);
    tiles.hold(context);
    const shown = () => tiles.node.children.filter((t) => t.visible).length;
    expect([tiles.count, shown(), tiles.node.children[0]!.isCachedAsTexture]).toEqual([6, 1, false]);
    parent.mask = null;
    tiles.follow();
    expect(shown()).toBe(6);
    expect(tiles.node.children.every((t) => t.isCachedAsTexture)).toBe(true);
  });

  it('shows a settled ground band as held tiles, and holds it anew when its environment redraws it', () => {
    const view = groundViews.soil(testStroke('soil', straightPoints(150, 4, 16), { startedAt: 0 }));
    const stillNode = view.container.children[0]!;
    const still = stillNode.children[0] as Graphics;
    const tiles = stillNode.children[1]!;
    view.update(200, 0.2, false);
    expect([still.visible, tiles.children.length]).toEqual([true, 0]);
    for (const t of [8000, 8016]) view.update(t, t / 1000, false);
    expect(still.visible).toBe(false);
    expect(tiles.children.length).toBeGreaterThan(3);
    expect(tiles.children.every((t) => t.isCachedAsTexture && (t.children[0] as Graphics).context === still.context)).toBe(true);
    const first = tiles.children[0]!;
    view.environment({ moisture: () => 1, wind: () => ({ x: 0, y: 0 }) });
    view.update(8032, 8.032, false);
    expect(first.destroyed).toBe(true);
    expect(tiles.children.length).toBeGreaterThan(3);
    expect(tiles.children.every((t) => (t.children[0] as Graphics).context === still.context)).toBe(true);
    expect(still.visible).toBe(false);
    view.destroy();
  });

  /** Instructions drawn directly, outside any held texture, by the visible Graphics under `node`. */
  function drawnDirectly(node: Container): number {
    if (!node.visible || node.isCachedAsTexture) return 0;
    const own = node instanceof Graphics ? node.context.instructions.length : 0;
    return node.children.reduce((n, c) => n + drawnDirectly(c), own);
  }

  it.each([
    ['soil', 4],
    ['jade', 20],
    ['leaves', 25],
    ['petals', 35],
  ])('a settled %s stroke draws at most %s shapes directly (its moving touches), the rest held', (kind, most) => {
    const make = groundViews[kind as keyof typeof groundViews] as (stroke: ReturnType<typeof testStroke>) => CreationView;
    const points = straightPoints(24, 6, 16).map((p, i) => ({ ...p, y: p.y + Math.sin(i / 4) * 12, pressure: 0.5 }));
    const view = make(testStroke(kind as never, points, { startedAt: 0 }));
    view.environment?.({ moisture: () => 0.3, wind: () => ({ x: 0, y: 0 }) });
    for (let t = 0; t < 12000; t += 16) view.update(t, t / 1000, false);
    expect(drawnDirectly(view.container)).toBeLessThanOrEqual(most);
    view.destroy();
  });

  it.each(['pebbles', 'chalk', 'stump'])('settled %s pages stop being a render group of their own and are held inside the layer, parted again to redraw', (kind) => {
    const make = groundViews[kind as keyof typeof groundViews] as (stroke: ReturnType<typeof testStroke>) => CreationView;
    const view = make(testStroke(kind as never, straightPoints(24, 6, 16), { startedAt: 0 }));
    const pagesNode = () =>
      view.container.children.find((c) => c.isRenderGroup === false && c.children.length > 0 && c.children.every((p) => p instanceof Graphics)) as Container | undefined;
    view.update(100, 0.1, false);
    expect(pagesNode()).toBeUndefined();
    for (let t = 0; t < 12000; t += 16) view.update(t, t / 1000, false);
    const pages = pagesNode()!;
    expect(pages.children.every((p) => p.isCachedAsTexture)).toBe(true);
    const drawn = pages.children.map((p) => (p as Graphics).context.instructions.length);
    view.environment?.({ moisture: () => 1, wind: () => ({ x: 0, y: 0 }) });
    view.update(12000, 12, false);
    expect(pages.isRenderGroup).toBe(false);
    expect(pages.children.every((p) => p.isCachedAsTexture)).toBe(true);
    expect(pages.children.map((p) => (p as Graphics).context.instructions.length)).toEqual(drawn);
    view.destroy();
  });
});

// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics, GraphicsContext, Mesh, MeshGeometry, Texture } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { MovingPart } from './movingPart';
import { DrawingLayer } from './DrawingLayer';
import { joinMovingParts, PartLayer } from './MovingParts';
import { partVertices } from './partVertices';
import { drawingSpreads, layerReaches, markPartMesh } from './partReach';

/** A layer holding views whose bodies are boxes; each view's one part is a dot at `dot`. */
function layerOf(...bodies: readonly [number, number, number, number][]): { layer: Container; views: Container[]; drawing: DrawingLayer } {
  const layer = new Container({ isRenderGroup: true });
  const drawing = new DrawingLayer(layer);
  const views = bodies.map(([x, y, w, h]) => {
    const view = new Container();
    view.addChild(new Graphics().rect(x, y, w, h).fill(0x336699));
    layer.addChild(view);
    return view;
  });
  return { layer, views, drawing };
}

const dot = new GraphicsContext().circle(0, 0, 2).fill({ color: 0xffffff, alpha: 1 });

/**
 * A layer of views whose bodies are bands 10 px wide along lines through the
 * points given, each held as a picture as a settled body is; each view's
 * parts are dots along its line.
 */
function bandsOf(...lines: readonly (readonly number[])[]): { layer: Container; views: Container[] } {
  const layer = new Container({ isRenderGroup: true });
  new DrawingLayer(layer);
  const views = lines.map((points) => {
    const view = new Container();
    const held = new Container();
    const g = new Graphics();
    for (let i = 0; i + 3 < points.length; i += 2) {
      const [x0, y0, x1, y1] = points.slice(i, i + 4) as [number, number, number, number];
      const l = Math.hypot(x1 - x0, y1 - y0);
      const [nx, ny] = [(-(y1 - y0) / l) * 5, ((x1 - x0) / l) * 5];
      g.poly([x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny]).fill(0x336699);
    }
    held.addChild(g);
    view.addChild(held);
    layer.addChild(view);
    held.cacheAsTexture({ resolution: 1 });
    return view;
  });
  return { layer, views };
}

const dotsAlong = (points: readonly number[]): MovingPart[] =>
  points.slice(2).flatMap((_, i) => {
    if (i % 2 === 1 || i + 3 >= points.length) return [];
    const [x0, y0, x1, y1] = points.slice(i, i + 4) as [number, number, number, number];
    return Array.from({ length: 20 }, (_, k) => ({ shape: { kind: 'traced', context: dot } as const, x: x0 + ((x1 - x0) * k) / 20, y: y0 + ((y1 - y0) * k) / 20 }));
  });

function orderOf(layer: Container, views: readonly Container[], parts: PartLayer): string[] {
  return layer.children.map((c) => (views.includes(c) ? `view${views.indexOf(c)}` : parts.meshes.includes(c as never) ? 'parts' : 'anchor')).filter((o) => o !== 'anchor');
}
const partAt = (x: number, y: number): MovingPart[] => [{ shape: { kind: 'traced', context: dot }, x, y }];

function partsOf(layer: Container): PartLayer {
  const parts = PartLayer.of(layer.children[0]!)!;
  parts.prepareFrame();
  return parts;
}

describe('moving parts in a shared batch', () => {
  it('draws the parts of plain views in one mesh above their bodies, and none for a view under a filter or a mask', () => {
    const { layer, views } = layerOf([0, 0, 50, 50], [100, 0, 50, 50], [200, 0, 50, 50], [300, 0, 50, 50]);
    views[2]!.filters = [new AlphaFilter({ alpha: 0.5 })];
    views[3]!.mask = new Graphics().rect(300, 0, 10, 10).fill(0xffffff);
    const handles = views.map((v, i) => joinMovingParts(v, partAt(i * 100 + 25, 25), 1));
    expect(handles.map((h) => h !== undefined)).toEqual([true, true, false, false]);
    const parts = partsOf(layer);
    expect(parts.meshes).toHaveLength(1);
    const mesh = parts.meshes[0]!;
    expect(layer.getChildIndex(mesh)).toBeGreaterThan(layer.getChildIndex(views[1]!));
    expect(mesh.geometry.indexBuffer.data.length).toBe(2 * partVertices(partAt(0, 0), 0).indices.length);
    handles[0]!.leave();
    handles[1]!.leave();
    parts.prepareFrame();
    expect(parts.meshes).toHaveLength(0);
  });

  it('starts a new batch where a later stroke overlaps earlier parts, so overlapping strokes keep their order', () => {
    // The second body covers the first one's part; the third lies apart; the fourth is drawn by itself over the third's part.
    const { layer, views } = layerOf([0, 0, 50, 50], [20, 20, 50, 50], [200, 0, 50, 50], [210, 10, 20, 20]);
    joinMovingParts(views[0]!, partAt(30, 30), 1);
    joinMovingParts(views[1]!, partAt(60, 60), 1);
    joinMovingParts(views[2]!, partAt(220, 20), 1);
    const parts = partsOf(layer);
    const order = layer.children.map((c) => (views.includes(c) ? `view${views.indexOf(c)}` : parts.meshes.includes(c as never) ? 'parts' : 'anchor'));
    expect(order.filter((o) => o !== 'anchor')).toEqual(['view0', 'parts', 'view1', 'view2', 'parts', 'view3']);
  });

  it('keeps one run over strokes whose boxes overlap but whose shapes and parts lie apart, and still ends it where a later stroke crosses', () => {
    // A long L; a short stroke in its corner, inside the region round it but far from it; then one across the first.
    const lines = [
      [100, 100, 400, 100, 400, 400],
      [260, 240, 300, 200],
      [250, 50, 250, 150],
    ];
    const { layer, views } = bandsOf(...lines);
    views.forEach((v, i) => joinMovingParts(v, dotsAlong(lines[i]!), 1));
    const parts = partsOf(layer);
    expect(orderOf(layer, views, parts)).toEqual(['view0', 'view1', 'parts', 'view2', 'parts']);
  });

  it('takes a later stroke drawn anew each frame whole, as it may move before the runs are packed again', () => {
    const lines = [
      [100, 100, 400, 100, 400, 400],
      [260, 240, 300, 200],
    ];
    const { layer, views } = bandsOf(...lines);
    // The second view also draws a shape of its own each frame, away from the first's parts but so that its bounds take them in.
    views[1]!.addChild(new Graphics().circle(420, 250, 3).fill(0xffffff));
    views.forEach((v, i) => joinMovingParts(v, dotsAlong(lines[i]!), 1));
    const parts = partsOf(layer);
    expect(orderOf(layer, views, parts)).toEqual(['view0', 'parts', 'view1', 'parts']);
  });

  it('ends every run before a later stroke that still grows, and packs them again once it settles', () => {
    const lines = [
      [100, 100, 400, 100, 400, 400],
      [260, 240, 300, 200],
    ];
    const { layer, views } = bandsOf(...lines);
    // The second stroke has drawn little yet, far from the first, but it grows.
    drawingSpreads(views[1]!, true);
    views.forEach((v, i) => joinMovingParts(v, dotsAlong(lines[i]!), 1));
    const parts = partsOf(layer);
    expect(orderOf(layer, views, parts)).toEqual(['view0', 'parts', 'view1', 'parts']);
    drawingSpreads(views[1]!, false);
    parts.prepareFrame();
    expect(orderOf(layer, views, parts)).toEqual(['view0', 'view1', 'parts']);
  });

  it('ends a run where a later view’s parts in another batch pass over it, and looks through that batch’s meshes', () => {
    // Views 0 and 1 lie apart; view 1's parts in another batch reach over view 0's part.
    const { layer, views, drawing } = layerOf([0, 0, 50, 50], [200, 0, 50, 50], [400, 0, 50, 50]);
    const reach = { left: 20, top: 20, right: 210, bottom: 40 };
    // A batch member's boxes as a batch hands them in.
    layerReaches(drawing).add({ top: views[1]!, box: reach, boxes: [reach] });
    // Another batch's mesh, as wide as the world, between views 0 and 1.
    const other = new Mesh({
      geometry: new MeshGeometry({ positions: new Float32Array([0, 0, 1000, 0, 1000, 1000]), uvs: new Float32Array(6), indices: new Uint32Array([0, 1, 2]) }),
      texture: Texture.WHITE,
    });
    markPartMesh(drawing, other);
    layer.addChildAt(other, 1);
    joinMovingParts(views[0]!, partAt(30, 30), 1);
    joinMovingParts(views[1]!, partAt(230, 30), 1);
    joinMovingParts(views[2]!, partAt(430, 30), 1);
    const parts = partsOf(layer);
    const order = layer.children.map((c) => (views.includes(c) ? `view${views.indexOf(c)}` : parts.meshes.includes(c as never) ? 'parts' : c === other ? 'other' : 'anchor'));
    expect(order.filter((o) => o !== 'anchor')).toEqual(['view0', 'other', 'parts', 'view1', 'view2', 'parts']);
  });

  it('keeps each stroke on its own clock and stands still when no view ticks', () => {
    const { layer, views } = layerOf([0, 0, 50, 50], [100, 0, 50, 50]);
    const a = joinMovingParts(views[0]!, partAt(25, 25), 2)!;
    const b = joinMovingParts(views[1]!, partAt(125, 25), 7)!;
    const parts = partsOf(layer);
    for (const [ta, tb] of [
      [2.5, 7.5],
      [3, 8],
    ] as const) {
      a.tick(ta);
      b.tick(tb);
      expect(parts.clock - a.t0).toBeCloseTo(ta, 6);
      expect(parts.clock - b.t0).toBeCloseTo(tb, 6);
      parts.prepareFrame();
    }
    const still = parts.clock;
    parts.prepareFrame();
    parts.prepareFrame();
    expect(parts.clock).toBe(still);
  });

  it('tells a view to draw for itself once it comes under a filter', () => {
    const { layer, views } = layerOf([0, 0, 50, 50]);
    const handle = joinMovingParts(views[0]!, partAt(25, 25), 1)!;
    expect(handle.tick(1.1)).toBe(true);
    layer.children[0]!.filters = [new AlphaFilter({ alpha: 0.5 })];
    expect(handle.tick(1.2)).toBe(false);
  });

  it('runs on the layer’s clock where the canvas runs one, so its views need not tick, until one comes under a filter or a mask', () => {
    const { layer, views, drawing } = layerOf([0, 0, 50, 50], [100, 0, 50, 50], [200, 0, 50, 50]);
    drawing.run(40);
    const a = joinMovingParts(views[0]!, partAt(25, 25), 2)!;
    const b = joinMovingParts(views[1]!, partAt(125, 25), 7)!;
    const c = joinMovingParts(views[2]!, partAt(225, 25), 3)!;
    expect([a.t0, b.t0, c.t0]).toEqual([38, 33, 37]);
    for (const now of [40.5, 41, 60]) {
      drawing.run(now);
      partsOf(layer);
      expect(PartLayer.of(views[0]!)!.clock).toBe(now);
    }
    expect([a, b, c].map((h) => h.runsAlone())).toEqual([true, true, true]);
    views[1]!.filters = [new AlphaFilter({ alpha: 0.5 })];
    views[2]!.mask = new Graphics().rect(200, 0, 10, 10).fill(0xffffff);
    expect([a, b, c].map((h) => h.runsAlone())).toEqual([true, false, false]);
    a.leave();
    expect(a.runsAlone()).toBe(false);
  });

  it('moves only while its views tick where no clock runs for the layer', () => {
    const { views } = layerOf([0, 0, 50, 50]);
    expect(joinMovingParts(views[0]!, partAt(25, 25), 2)!.runsAlone()).toBe(false);
  });
});

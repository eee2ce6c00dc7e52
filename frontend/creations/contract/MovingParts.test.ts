// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics, GraphicsContext, Mesh, MeshGeometry, Texture } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { MovingPart } from './movingPart';
import { runLayerClock } from './layerClock';
import { joinMovingParts, PartLayer } from './MovingParts';
import { partVertices } from './partVertices';
import { layerReaches, markPartMesh } from './partReach';

/** A layer holding views whose bodies are boxes; each view's one part is a dot at `dot`. */
function layerOf(...bodies: readonly [number, number, number, number][]): { layer: Container; views: Container[] } {
  const layer = new Container({ isRenderGroup: true });
  const views = bodies.map(([x, y, w, h]) => {
    const view = new Container();
    view.addChild(new Graphics().rect(x, y, w, h).fill(0x336699));
    layer.addChild(view);
    return view;
  });
  return { layer, views };
}

const dot = new GraphicsContext().circle(0, 0, 2).fill({ color: 0xffffff, alpha: 1 });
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

  it('ends a run where a later view’s parts in another batch pass over it, and looks through that batch’s meshes', () => {
    // Views 0 and 1 lie apart; view 1's parts in another batch reach over view 0's part.
    const { layer, views } = layerOf([0, 0, 50, 50], [200, 0, 50, 50], [400, 0, 50, 50]);
    layerReaches(layer).add({ top: views[1]!, box: { left: 20, top: 20, right: 210, bottom: 40 } });
    // Another batch's mesh, as wide as the world, between views 0 and 1.
    const other = new Mesh({ geometry: new MeshGeometry({ positions: new Float32Array([0, 0, 1000, 0, 1000, 1000]), uvs: new Float32Array(6), indices: new Uint32Array([0, 1, 2]) }), texture: Texture.WHITE });
    markPartMesh(other);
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
    for (const [ta, tb] of [[2.5, 7.5], [3, 8]] as const) {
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
    const { layer, views } = layerOf([0, 0, 50, 50], [100, 0, 50, 50], [200, 0, 50, 50]);
    runLayerClock(layer, 40);
    const a = joinMovingParts(views[0]!, partAt(25, 25), 2)!;
    const b = joinMovingParts(views[1]!, partAt(125, 25), 7)!;
    const c = joinMovingParts(views[2]!, partAt(225, 25), 3)!;
    expect([a.t0, b.t0, c.t0]).toEqual([38, 33, 37]);
    for (const now of [40.5, 41, 60]) {
      runLayerClock(layer, now);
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

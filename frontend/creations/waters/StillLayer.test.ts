// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { StillLayer } from './StillLayer';

function layerWithBody(): { layer: StillLayer; parent: Container } {
  const layer = new StillLayer();
  layer.content.addChild(new Graphics().rect(10, 20, 30, 40).fill(0x336699));
  const parent = new Container();
  parent.addChild(layer.node);
  return { layer, parent };
}

describe('StillLayer', () => {
  it('shows the body mirrored twice, so it stands where it was drawn', () => {
    const { layer } = layerWithBody();
    const box = layer.node.getBounds();
    expect([box.minX, box.minY, box.maxX, box.maxY]).toEqual([10, 20, 40, 60]);
  });

  it('keeps a settled body as a texture and draws it directly again when it grows', () => {
    const { layer } = layerWithBody();
    layer.settle();
    expect(layer.cached).toBe(true);
    expect(layer.node.isCachedAsTexture).toBe(true);
    layer.grow();
    expect(layer.cached).toBe(false);
    expect(layer.node.isCachedAsTexture).toBe(false);
    expect(layer.node.isRenderGroup).toBe(true);
  });

  it('keeps a body held inside a filter, and leaves an empty body uncached', () => {
    const { layer, parent } = layerWithBody();
    layer.settle();
    parent.filters = [new AlphaFilter({ alpha: 0.5 })];
    layer.settle();
    expect(layer.node.isCachedAsTexture).toBe(true);
    parent.filters = [];
    layer.settle();
    expect(layer.node.isCachedAsTexture).toBe(true);
    const empty = new StillLayer();
    empty.settle();
    expect(empty.cached).toBe(false);
  });

  it('joins its parent render group once still when told not to cache', () => {
    const layer = new StillLayer(false);
    layer.content.addChild(new Graphics().rect(0, 0, 5, 5).fill(0));
    layer.settle();
    expect(layer.node.isRenderGroup).toBe(false);
    expect(layer.node.isCachedAsTexture).toBe(false);
    layer.grow();
    expect(layer.node.isRenderGroup).toBe(true);
  });
});

// @vitest-environment jsdom
import type { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { canvasLayer } from '../../testSupport/settledCost';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import { metalViews } from './metalViews';

/** The nodes of a view shown as held textures. */
function heldIn(root: Container): Container[] {
  const held: Container[] = [];
  const walk = (c: Container) => {
    if (c.isCachedAsTexture) held.push(c);
    c.children.forEach(walk);
  };
  walk(root);
  return held;
}

describe('settled metals hold their still parts', () => {
  it.each(['lantern', 'bronzebell', 'anchor', 'ring', 'compass', 'goldenarch'] as const)('%s shows its grown parts as compact textures', (kind) => {
    const layer = canvasLayer();
    const view = metalViews[kind](testStroke(kind, testShapes.curve));
    layer.addChild(view.container);
    for (const t of [1000, 4000, 8000, 16000, 16016]) view.update(t, t / 1000, false);
    const held = heldIn(view.container);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(200);
    expect(held.length).toBeGreaterThan(1);
    // A texture of a part, or of a stretch of resting items, never of the whole stroke.
    for (const node of held) expect(Math.max(node.getLocalBounds().width, node.getLocalBounds().height)).toBeLessThan(170);
    view.destroy();
    layer.destroy({ children: true });
  });

  it.each(['lantern', 'bronzebell', 'anchor', 'ring', 'goldenarch'] as const)('%s holds its pictures again when seen on a denser display', (kind) => {
    const density = globalThis.devicePixelRatio;
    try {
      globalThis.devicePixelRatio = 1;
      const layer = canvasLayer();
      const view = metalViews[kind](testStroke(kind, testShapes.curve));
      layer.addChild(view.container);
      const frames = (from: number, count: number) => {
        for (let i = 0; i < count; i += 1) view.update(from + 16.7 * i, (from + 16.7 * i) / 1000, false);
      };
      for (const t of [1000, 4000, 8000, 16000]) view.update(t, t / 1000, false);
      frames(16016, 10);
      const resolutions = () => heldIn(view.container).map((node) => Math.round(100 * (node.renderGroup?.textureOptions.resolution ?? 0)) / 100);
      expect(resolutions().length).toBeGreaterThan(1);
      expect(new Set(resolutions())).toEqual(new Set([1]));
      globalThis.devicePixelRatio = 2;
      frames(16300, 2);
      expect(new Set(resolutions())).toEqual(new Set([2]));
      view.destroy();
      layer.destroy({ children: true });
    } finally {
      globalThis.devicePixelRatio = density;
    }
  });
});

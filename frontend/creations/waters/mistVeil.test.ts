// @vitest-environment jsdom
import type { Sprite } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { canvasLayer } from '../../testSupport/settledCost';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import { MistView } from './MistView';

/** The texture a mist's first veil shows, once drawn in `layer` (or in none). */
function veilTexture(layer: ReturnType<typeof canvasLayer> | undefined): { view: MistView; texture: Sprite['texture'] } {
  const view = new MistView(testStroke('mist', testShapes.curve));
  layer?.addChild(view.container);
  view.update(3000, 3, false);
  const deck = view.container.children.find((c) => c.children.length > 0 && c.children[0]!.constructor.name === 'Sprite')!;
  return { view, texture: (deck.children[0] as Sprite).texture };
}

describe('the mist veil texture', () => {
  it('is one per drawing layer, shared by its mists, and freed with the layer', () => {
    const one = canvasLayer();
    const other = canvasLayer();
    const a = veilTexture(one);
    const b = veilTexture(one);
    const c = veilTexture(other);
    expect(a.texture).toBe(b.texture);
    expect(c.texture).not.toBe(a.texture);
    for (const { view } of [a, b, c]) view.destroy();
    // The layer keeps its texture for the mists to come until it goes itself.
    expect(a.texture.destroyed).toBe(false);
    DrawingLayer.on(one)!.destroy();
    expect(a.texture.destroyed).toBe(true);
    expect(c.texture.destroyed).toBe(false);
  });

  it('is the mist’s own outside a drawing layer, freed with it', () => {
    const { view, texture } = veilTexture(undefined);
    view.destroy();
    expect(texture.destroyed).toBe(true);
  });
});

// @vitest-environment jsdom
import { Container, type Texture } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { DrawingLayer } from '../drawing/DrawingLayer';
import type { BirchSprite, BirchView } from './BirchView';
import { LeafTextures } from './LeafTextures';
import { treeViews } from './treeViews';

const leafOf = (textures: LeafTextures, fill = 0x9cc95e) => textures.leaf(fill, 0.95, 0x4a6a2a, 0.4, 0.15);

/** A birch stroke's view, hung in `layer` if given, updated once it is grown. */
function birchIn(layer?: DrawingLayer): BirchView {
  const view = treeViews.birch(
    testStroke(
      'birch',
      strokePoints(1, () => ({ x: 200, y: 300 })),
    ),
  ) as BirchView;
  layer?.host.addChild(view.container);
  view.update(8000, 0, false);
  return view;
}

/** The pictures a birch view's leaves and glints show. */
const shown = (view: BirchView): Set<Texture> => new Set((view.sprites as readonly BirchSprite[]).flatMap((s) => s.leafSprites.flatMap((l) => [l.leaf.texture, l.glint.texture])));

describe('leaf pictures', () => {
  it('are drawn once per owner and look', () => {
    const textures = new LeafTextures();
    expect(leafOf(textures)).toBe(leafOf(textures));
    expect(leafOf(textures, 0xb4d36e)).not.toBe(leafOf(textures));
    expect(textures.glint()).toBe(textures.glint());
    expect(textures.glint()).not.toBe(leafOf(textures));
    textures.destroy();
  });

  it('are not shared by two owners, and each frees only its own', () => {
    const a = new LeafTextures();
    const b = new LeafTextures();
    const [leafA, glintA, leafB, glintB] = [leafOf(a), a.glint(), leafOf(b), b.glint()];
    expect(leafA).not.toBe(leafB);
    expect(glintA).not.toBe(glintB);
    a.destroy();
    expect([leafA.destroyed, glintA.destroyed]).toEqual([true, true]);
    expect([leafB.destroyed, glintB.destroyed]).toEqual([false, false]);
    const again = leafOf(a);
    expect(again).not.toBe(leafA);
    expect(again.destroyed).toBe(false);
    a.destroy();
    b.destroy();
  });

  it('are shared by the birches of one drawing layer, apart from another layer, and freed with their layer', () => {
    const one = new DrawingLayer(new Container());
    const other = new DrawingLayer(new Container());
    const [first, second, elsewhere] = [birchIn(one), birchIn(one), birchIn(other)];
    const pictures = shown(first);
    expect(pictures.size).toBeGreaterThan(1);
    expect(shown(second)).toEqual(pictures);
    for (const t of shown(elsewhere)) expect(pictures.has(t)).toBe(false);
    first.destroy();
    expect([...shown(second)].some((t) => t.destroyed)).toBe(false);
    one.host.destroy({ children: true });
    expect([...pictures].every((t) => t.destroyed)).toBe(true);
    expect([...shown(elsewhere)].some((t) => t.destroyed)).toBe(false);
    other.host.destroy({ children: true });
  });

  it('of a birch outside a drawing layer are its own, freed with it', () => {
    const [a, b] = [birchIn(), birchIn()];
    const pictures = shown(a);
    expect(pictures.size).toBeGreaterThan(1);
    for (const t of shown(b)) expect(pictures.has(t)).toBe(false);
    a.destroy();
    expect([...pictures].every((t) => t.destroyed)).toBe(true);
    expect([...shown(b)].some((t) => t.destroyed)).toBe(false);
    b.destroy();
  });
});

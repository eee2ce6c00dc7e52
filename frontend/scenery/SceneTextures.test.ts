// @vitest-environment jsdom
import { Filter, type Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Life, SceneItem, SceneShape } from '../model/Scene';
import { sceneShapes as s } from './sceneShapes';
import { SceneView } from './SceneView';

const W = 800;
const H = 600; // unit 6

const puffs = (n: number): SceneShape[] => Array.from({ length: n }, (_, i) => s.ell(i * 3, 0, 4, 4, '#ffffff', 0.6));

function viewOf(items: SceneItem[]): SceneView {
  const view = new SceneView({ seed: 3, sky: { base: '#223344' }, items });
  view.layout(W, H, W, H);
  return view;
}

const group = (shapes: SceneShape[], more: { life?: Life; lit?: SceneShape[]; s?: number } = {}): SceneItem => ({
  t: 'group',
  x: 0.5,
  y: 0.5,
  items: shapes,
  ...(more.life ? { life: more.life } : {}),
  ...(more.lit ? { lit: more.lit, wake: { kinds: ['any'], reach: 10, base: 0.2, gain: 1 } } : {}),
  ...(more.s ? { s: more.s } : {}),
});

const resolution = (node: Container) => (node.isCachedAsTexture ? node.renderGroup!.textureOptions.resolution : undefined);

describe('scene items shown from textures', () => {
  it.each<[string, boolean, SceneItem]>([
    ['a still group of many shapes', true, group(puffs(6))],
    ['a drifting group', true, group(puffs(6), { life: { drift: { speed: 2 } } })],
    ['a swaying group', true, group(puffs(6), { life: { sway: { amp: 0.1, rate: 1 } } })],
    ['a group of three shapes', false, group(puffs(3))],
    ['a twinkling group, whose opacity changes', false, group(puffs(6), { life: { twinkle: { rate: 1 } } })],
    ['a rising group, whose opacity changes', false, group(puffs(6), { life: { rise: { height: 5, rate: 0.1 } } })],
    ['a group whose lit shapes follow the strokes', false, group(puffs(6), { lit: puffs(1) })],
  ])('%s: textured %s', (_, textured, item) => {
    const view = viewOf([item]);
    expect(view.scenery.children[0]!.isCachedAsTexture).toBe(textured);
  });

  it('textures each copy of a scatter of many shapes', () => {
    const view = viewOf([{ t: 'scatter', seed: 9, n: 3, x: [0.1, 0.9], y: [0.2, 0.8], s: [1, 2], items: puffs(5) }]);
    const copies = view.scenery.children[0]!.children;
    expect(copies.map((c) => c.isCachedAsTexture)).toEqual([true, true, true]);
  });

  it('draws its texture at the size the item takes on the screen', () => {
    const view = viewOf([group(puffs(6), { s: 0.5 })]);
    const node = view.scenery.children[0]!;
    expect(resolution(node)).toBeCloseTo(0.5 * 6);
    view.textures.setScale(2);
    expect(resolution(node)).toBeCloseTo(2 * 0.5 * 6);
  });

  it('draws as shapes an item whose texture would pass 2048 px a side', () => {
    const view = viewOf([group(puffs(6))]);
    const node = view.scenery.children[0]!;
    // the puffs span 23 units, drawn 6 world px a unit
    view.textures.setScale(2048 / (6 * 24));
    expect(node.isCachedAsTexture).toBe(true);
    view.textures.setScale(2048 / (6 * 22));
    expect(node.isCachedAsTexture).toBe(false);
  });

  it('draws as shapes an item while it or a shape inside it carries a filter, and from its texture after', () => {
    const view = viewOf([group(puffs(6)), group(puffs(6))]);
    const [first, second] = view.scenery.children as [Container, Container];
    const inner = first.children[0]!;
    inner.filters = [new Filter({})];
    view.textures.showFiltered([inner]);
    expect([first.isCachedAsTexture, second.isCachedAsTexture]).toEqual([false, true]);
    view.textures.showFiltered([second]);
    expect([first.isCachedAsTexture, second.isCachedAsTexture]).toEqual([true, false]);
    view.textures.showFiltered([]);
    expect([first.isCachedAsTexture, second.isCachedAsTexture]).toEqual([true, true]);
  });

  it('a new layout starts from textures again', () => {
    const view = viewOf([group(puffs(6))]);
    view.textures.showFiltered([view.scenery.children[0]!]);
    view.layout(W, H, W, H);
    expect(view.scenery.children[0]!.isCachedAsTexture).toBe(true);
  });
});

// @vitest-environment jsdom
import { Container, type Sprite } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { DiscSprites } from './DiscSprites';
import { DrawingLayer } from './DrawingLayer';

/** A pool hung in a view of `layer`. */
function poolIn(layer: DrawingLayer): DiscSprites {
  const view = new Container();
  const pool = new DiscSprites();
  view.addChild(pool.container);
  layer.host.addChild(view);
  return pool;
}

function frame(pool: DiscSprites, count: number): Sprite[] {
  pool.begin();
  for (let i = 0; i < count; i += 1) pool.place(i % 2 ? 'dot' : 'glow', 10 * i, 5, 4, 2, 0xff8800, 0.5);
  pool.end();
  return pool.container.children as Sprite[];
}

describe('disc sprites', () => {
  it('hide what a frame did not place and reuse the sprites they have', () => {
    const pool = new DiscSprites();
    const first = [...frame(pool, 5)];
    const second = frame(pool, 2);
    expect(pool.shown).toBe(2);
    expect(second).toEqual(first);
    expect(second.map((s) => s.visible)).toEqual([true, true, false, false, false]);
    frame(pool, 4);
    expect(pool.container.children.map((s) => s.visible)).toEqual([true, true, true, true, false]);
    expect(pool.container.children[3]!.position.x).toBe(30);
    pool.destroy();
  });

  it('draw with the textures of their layer, which two layers do not share', () => {
    const a = new DrawingLayer(new Container());
    const b = new DrawingLayer(new Container());
    const [inA, alsoInA, inB] = [poolIn(a), poolIn(a), poolIn(b)];
    for (const pool of [inA, alsoInA, inB]) frame(pool, 2);
    const textures = (pool: DiscSprites) => (pool.container.children as Sprite[]).map((s) => s.texture);
    expect(textures(inA)).toEqual([a.discs.texture('glow'), a.discs.texture('dot')]);
    expect(textures(alsoInA)).toEqual(textures(inA));
    expect(textures(inB)).toEqual([b.discs.texture('glow'), b.discs.texture('dot')]);
    expect(textures(inB)[0]).not.toBe(textures(inA)[0]);
    expect(new DiscSprites().texture('glow')).not.toBe(a.discs.texture('glow'));
  });

  it('free the textures with their owner', () => {
    const layer = new DrawingLayer(new Container());
    const pool = poolIn(layer);
    const [shared] = frame(pool, 1).map((s) => s.texture);
    const alone = new DiscSprites();
    const [own] = frame(alone, 1).map((s) => s.texture);
    pool.destroy();
    expect(shared!.destroyed).toBe(false);
    layer.host.destroy({ children: true });
    expect(shared!.destroyed).toBe(true);
    expect(own!.destroyed).toBe(false);
    alone.destroy();
    expect(own!.destroyed).toBe(true);
  });
});

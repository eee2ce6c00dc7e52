// @vitest-environment jsdom
import type { Sprite } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { SpritePool, spritesPerLayer } from './SpritePool';
import { SpriteTextures } from './spriteTextures';

const shown = (layer: { children: readonly unknown[] }) => (layer.children as Sprite[]).filter((s) => s.visible);

describe('the sprite pool', () => {
  it('draws at most 260 sprites a layer in a frame and drops the rest', () => {
    const pool = new SpritePool(new SpriteTextures());
    pool.begin();
    for (let i = 0; i < 300; i += 1) pool.put('glow', i, 0, 10, 10, 0.5, 0xffffff, 0, true);
    pool.end();
    expect(shown(pool.light)).toHaveLength(spritesPerLayer);
    expect(shown(pool.normal)).toHaveLength(0);
    // the next frame reuses the sprites and hides the ones it does not use
    pool.begin();
    pool.put('glow', 0, 0, 10, 10, 0.5, 0xffffff, 0, true);
    pool.end();
    expect(shown(pool.light)).toHaveLength(1);
    expect(pool.light.children).toHaveLength(spritesPerLayer);
  });

  it('gives every sprite but a glow a darker, larger shadow on the normal layer', () => {
    const pool = new SpritePool(new SpriteTextures());
    pool.begin();
    pool.put('star', 50, 60, 10, 20, 1, 0xffffff, 0.3, true);
    pool.put('glow', 0, 0, 10, 10, 1, 0xffffff);
    pool.end();
    const [shadow, glow] = shown(pool.normal);
    const [star] = shown(pool.light);
    expect(star!.blendMode).toBe('add');
    expect(star!.position).toMatchObject({ x: 50, y: 60 });
    expect(star!.rotation).toBeCloseTo(0.3);
    expect(star!.width).toBeCloseTo(11.2);
    expect(star!.height).toBeCloseTo(22.4);
    expect(shadow!.width).toBeCloseTo(11.2 * 1.3);
    expect(shadow!.alpha).toBeCloseTo(0.55);
    expect(shadow!.tint).toBe((Math.round(255 * 0.42) << 16) | (Math.round(255 * 0.4) << 8) | Math.round(255 * 0.55));
    expect(glow!.width).toBeCloseTo(11.8);
  });

  it('eases faint alphas up, and draws nothing nearly transparent or nearly sizeless', () => {
    const pool = new SpritePool(new SpriteTextures());
    pool.begin();
    pool.put('glow', 0, 0, 10, 10, 0.5, 0xffffff);
    pool.put('glow', 0, 0, 10, 10, 0.004, 0xffffff);
    pool.put('dot', 0, 0, 0.1, 10, 1, 0xffffff);
    pool.end();
    const drawn = shown(pool.normal);
    expect(drawn).toHaveLength(1);
    expect(drawn[0]!.alpha).toBeCloseTo(1 - 0.5 ** 1.6);
  });
});

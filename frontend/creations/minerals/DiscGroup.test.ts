// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { discTexturePx } from '../drawing/DiscTextures';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { DiscGroup } from './DiscGroup';

describe('disc group', () => {
  it('places each disc by its centre and radii, tinted and faded', () => {
    const group = new DiscGroup();
    const disc = group.disc(12, -4, 8, 3, 0x3366ff, 0.25);
    expect([disc.x, disc.y, disc.tint, disc.alpha]).toEqual([12, -4, 0x3366ff, 0.25]);
    const box = disc.getBounds();
    expect([box.width, box.height]).toEqual([16, 6]);
    expect(disc.scale.x).toBeCloseTo(16 / discTexturePx);
    group.destroy();
  });

  it.each([
    ['hung in a drawing layer, shares the layer texture and leaves it', true],
    ['in no layer, makes its own texture and frees it with itself', false],
  ])('%s', (_, inLayer) => {
    const layer = new DrawingLayer(new Container({ isRenderGroup: true }));
    const group = new DiscGroup();
    if (inLayer) layer.host.addChild(group.node);
    const texture = group.disc(0, 0, 4, 4, 0xffffff, 1).texture;
    expect(texture === layer.discs.texture('dot')).toBe(inLayer);
    group.destroy();
    expect(group.node.destroyed).toBe(true);
    expect(texture.destroyed).toBe(!inLayer);
    layer.host.destroy({ children: true });
  });
});

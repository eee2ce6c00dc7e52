// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { cacheResolution, HeldPicture, HeldPictures } from './HeldPicture';

function heldIn(node: Container): { picture: HeldPicture; parent: Container } {
  node.addChild(new Graphics().rect(10, 20, 30, 40).fill(0x336699));
  const parent = new Container();
  parent.addChild(node);
  return { picture: new HeldPicture(node), parent };
}

describe('HeldPicture', () => {
  it.each([
    [1, 1, undefined, 1],
    [1, 2, undefined, 2],
    [0.8, 1, undefined, 1],
    [0.7, 1, undefined, Math.SQRT1_2],
    [1.2, 1, undefined, Math.SQRT2],
    [3, 2, undefined, 4],
    [0.01, 1, undefined, 0.25],
    [0.01, 1, 1, 1],
    [0.7, 1, 1, 1],
  ])('holds a picture seen at scale %s on a display of density %s (least %s) at resolution %s', (scale, density, least, resolution) => {
    expect(cacheResolution(scale, density, least)).toBeCloseTo(resolution, 9);
  });

  it('keeps a still drawing as a texture, and on release draws it directly, a render group again when it was one', () => {
    for (const group of [true, false]) {
      const { picture } = heldIn(new Container({ isRenderGroup: group }));
      picture.hold();
      expect([picture.held, picture.node.isCachedAsTexture]).toEqual([true, true]);
      picture.release();
      expect([picture.held, picture.node.isCachedAsTexture, picture.node.isRenderGroup]).toEqual([false, false, group]);
    }
  });

  it('holds the drawing again at a new resolution once the density it is seen at moves a step', () => {
    const { picture } = heldIn(new Graphics());
    const density = globalThis.devicePixelRatio;
    try {
      globalThis.devicePixelRatio = 1;
      picture.hold();
      expect(picture.resolution).toBe(1);
      globalThis.devicePixelRatio = 2;
      picture.hold();
      expect(picture.resolution).toBeCloseTo(2, 9);
      expect(picture.node.renderGroup!.textureOptions.resolution).toBe(picture.resolution);
    } finally {
      globalThis.devicePixelRatio = density;
    }
  });

  it.each([
    [1.05, 1],
    [0.68, 1],
    [1.2, Math.SQRT2],
    [0.6, Math.SQRT1_2],
  ])('keeps a held picture near its step: seen at density %s it stays at resolution %s', (next, resolution) => {
    const { picture } = heldIn(new Graphics());
    const density = globalThis.devicePixelRatio;
    try {
      globalThis.devicePixelRatio = 1;
      picture.hold();
      globalThis.devicePixelRatio = next;
      picture.hold();
      expect(picture.resolution).toBeCloseTo(resolution, 9);
    } finally {
      globalThis.devicePixelRatio = density;
    }
  });

  it('holds a drawing under a filter, draws one under a mask directly, and leaves an empty one unheld', () => {
    const { picture, parent } = heldIn(new Container());
    parent.filters = [new AlphaFilter({ alpha: 0.5 })];
    picture.hold();
    expect(picture.node.isCachedAsTexture).toBe(true);
    parent.filters = [];
    parent.mask = new Graphics().rect(0, 0, 5, 5).fill(0xffffff);
    picture.hold();
    expect(picture.node.isCachedAsTexture).toBe(false);
    parent.mask = null;
    picture.hold();
    expect(picture.node.isCachedAsTexture).toBe(true);
    const empty = new HeldPicture(new Container());
    empty.hold();
    expect(empty.held).toBe(false);
  });

  it("holds each of a view's nodes apart, and leaves one that was never still drawn directly", () => {
    const pictures = new HeldPictures(1);
    const [a, b] = [heldIn(new Container()).picture.node, heldIn(new Container()).picture.node];
    pictures.hold(b, false);
    expect(b.isCachedAsTexture).toBe(false);
    pictures.hold(a, true);
    pictures.hold(b, true);
    pictures.release(a);
    expect([a.isCachedAsTexture, b.isCachedAsTexture]).toEqual([false, true]);
    pictures.hold(a, true);
    expect(a.isCachedAsTexture).toBe(true);
    pictures.hold(b, false);
    expect(b.isCachedAsTexture).toBe(false);
  });
});

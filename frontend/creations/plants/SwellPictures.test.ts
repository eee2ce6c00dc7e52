// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { SwellPictures } from './SwellPictures';

/** How many times a leaf is drawn into a texture as its swell eases from 1 toward `to`, the wetness it heads for given from the first frame. */
function redrawsWhileSwelling(to: number): number {
  const parent = new Container();
  const leaf = parent.addChild(new Graphics().rect(0, 0, 20, 10).fill(0x66aa44));
  const pictures = new SwellPictures();
  let draws = 0;
  const cache = leaf.cacheAsTexture.bind(leaf);
  leaf.cacheAsTexture = (value) => {
    if (value !== false) draws += 1;
    cache(value);
  };
  const density = globalThis.devicePixelRatio;
  try {
    globalThis.devicePixelRatio = 1;
    pictures.hold(leaf, true, 1, 1);
    // The swell shows as the density the leaf is seen at, as a scale would.
    let swell = 1;
    for (let frame = 0; frame < 60; frame += 1) {
      swell += (to - swell) * 0.15;
      globalThis.devicePixelRatio = swell;
      pictures.hold(leaf, true, swell, to);
    }
  } finally {
    globalThis.devicePixelRatio = density;
  }
  return draws;
}

describe('SwellPictures', () => {
  it.each([
    ['stays dry', 1, 1],
    ['swells by a third', 1.3, 2],
    ['swells by three fifths', 1.6, 2],
  ])('draws a leaf that %s once when held and at most once more as its swell eases', (_name, to, most) => {
    expect(redrawsWhileSwelling(to)).toBeLessThanOrEqual(most);
  });
});

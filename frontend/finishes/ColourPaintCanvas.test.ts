import { describe, expect, it } from 'vitest';
import type { SurfaceLayer } from '../model/Surface';
import { fakePictures } from '../testSupport/FakePictures';
import { ColourPaintCanvas } from './ColourPaintCanvas';
import { StampBudget } from './stampPath';

const budget = new StampBudget(Infinity);
const left = [0.1, 0.2, 0.3].map((x) => ({ x, y: 0.5, rx: 0.08, ry: 0.3 }));

describe('ColourPaintCanvas', () => {
  it('skips a layer with no colour at all', () => {
    expect(new ColourPaintCanvas(fakePictures()).sync(undefined, 100, 100, budget)).toBeUndefined();
  });

  it('fills a one-pixel pigment and style for a base alone, whole', () => {
    const canvas = new ColourPaintCanvas(fakePictures());
    const paint = canvas.sync({ base: 'colour-ff8040-metallic' }, 300, 200, budget)!;
    expect(paint.whole).toBe(true);
    expect([paint.texture.width, paint.texture.height]).toEqual([1, 1]);
    expect(paint.texture.at(0, 0)).toBe('#ff8040');
    expect(paint.style.at(0, 0)).toBe('#ff0000');
  });

  it('paints a glossy colour over a metallic base in blue on the style canvas there', () => {
    const canvas = new ColourPaintCanvas(fakePictures());
    const layer: SurfaceLayer = { base: 'colour-ff8040-metallic', paint: [{ finish: 'colour-2040ff-glossy', points: left }] };
    const paint = canvas.sync(layer, 300, 200, budget)!;
    expect(paint.whole).toBe(false);
    expect(paint.texture.at(0.2, 0.5)).toBe('#2040ff');
    expect(paint.style.at(0.2, 0.5)).toBe('#0000ff');
    expect(paint.texture.at(0.8, 0.5)).toBe('#ff8040');
    expect(paint.style.at(0.8, 0.5)).toBe('#ff0000');
  });

  it('frees the old canvases when it grows and redraws from scratch after an undo', () => {
    const pictures = fakePictures();
    const canvas = new ColourPaintCanvas(pictures);
    const red = { finish: 'colour-ff0000' as const, points: left };
    const green = { finish: 'colour-00ff00' as const, points: left };
    canvas.sync({ paint: [red] }, 100, 100, budget);
    canvas.sync({ paint: [red, green] }, 300, 300, budget);
    expect(pictures.live()).toBe(2);
    const undone = canvas.sync({ paint: [red] }, 300, 300, budget)!;
    expect(undone.texture.at(0.2, 0.5)).toBe('#ff0000');
    expect(pictures.live()).toBe(2);
  });
});

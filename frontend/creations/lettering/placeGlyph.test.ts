import { describe, expect, it } from 'vitest';
import type { RecognisedLetter } from '../contract/Lettering';
import { buildGlyph } from './buildGlyph';
import { GlyphPlacement, placeGlyph } from './placeGlyph';

const letter = (over: Partial<RecognisedLetter> = {}): RecognisedLetter => ({
  letter: 'H',
  confidence: 0.9,
  settles: 2000,
  bounds: { left: 100, top: 200, width: 80, height: 100 },
  index: 0,
  count: 3,
  ...over,
});

describe('placeGlyph', () => {
  it('scales the clean letter to the hand letter height and centres it on its bounds', () => {
    const placed = placeGlyph('text-w', letter(), 2000)!;
    expect(placed.letter).toMatchObject({ cx: 140, cy: 250, h: 100 });
    expect(placed.letter.w).toBeCloseTo(buildGlyph('text-w', 'H')!.width * 100);
    const ys = placed.trace.dots.map((d) => d.y);
    expect(Math.min(...ys)).toBeCloseTo(200, 0);
    expect(Math.max(...ys)).toBeCloseTo(300, 0);
    expect(placed.width).toBeCloseTo(7 * (100 / 340 + 0.27) * 1.9);
  });

  it('draws a letter written 10 px high 30 px high', () => {
    const placed = placeGlyph('text-w', letter({ bounds: { left: 0, top: 0, width: 8, height: 10 } }), 0)!;
    expect(placed.letter.h).toBe(30);
    const ys = placed.trace.dots.map((d) => d.y);
    expect(Math.max(...ys) - Math.min(...ys)).toBeCloseTo(30, 0);
  });

  it('traces the letter over 800 ms from the start it is given', () => {
    const placed = placeGlyph('text-b', letter(), 5000)!;
    expect(placed.trace.dots[0]!.at).toBe(5000);
    expect(placed.trace.dots.at(-1)!.at).toBeCloseTo(5800);
  });

  it('places the dot cells of the dot style at 1/7 of the height apart', () => {
    const placed = placeGlyph('text-d', letter({ letter: 'T' }), 0)!;
    expect(placed.pitch).toBeCloseTo(100 / 7);
    expect(placed.cells).toHaveLength(11);
    expect(placeGlyph('text-w', letter(), 0)!.cells).toHaveLength(0);
  });

  it('keeps one placement per view while its letter, bounds and start hold, and none for a character without a glyph', () => {
    const placement = new GlyphPlacement();
    const kept = placement.place('text-w', letter(), 2000);
    expect(placement.place('text-w', letter(), 2000)).toBe(kept);
    expect(new GlyphPlacement().place('text-w', letter(), 2000)).not.toBe(kept);
    for (const [material, recognised, start] of [
      ['text-w', letter(), 2001],
      ['text-b', letter(), 2000],
      ['text-w', letter({ letter: 'T' }), 2000],
      ['text-w', letter({ bounds: { left: 0, top: 0, width: 8, height: 10 } }), 2000],
    ] as const) {
      const moved = placement.place(material, recognised, start);
      expect(moved).not.toBe(kept);
      expect(placement.place(material, recognised, start)).toBe(moved);
    }
    expect(placement.place('text-w', letter({ letter: '?' }), 0)).toBeUndefined();
  });
});

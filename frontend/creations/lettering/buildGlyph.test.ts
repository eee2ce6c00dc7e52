import { describe, expect, it } from 'vitest';
import { letterMaterials } from '../../model/letterMaterials';
import { buildGlyph } from './buildGlyph';
import { dotFont } from './dotFont';

const letters = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'];

describe('buildGlyph', () => {
  it.each(letterMaterials)('%s builds every letter at height 1 from the top-left', (material) => {
    for (const letter of letters) {
      const glyph = buildGlyph(material, letter)!;
      const points = glyph.strokes.flat();
      expect(points.length).toBeGreaterThan(1);
      if (material === 'text-d') {
        // dot letters: cell centres in a box 5/7 wide and 1 high
        for (const p of points) expect(p.x > 0 && p.x < 5 / 7 && p.y > 0 && p.y < 1).toBe(true);
      } else {
        expect(Math.min(...points.map((p) => p.x))).toBeCloseTo(0, 9);
        expect(Math.min(...points.map((p) => p.y))).toBeCloseTo(0, 9);
        expect(Math.max(...points.map((p) => p.y))).toBeCloseTo(1, 9);
        expect(glyph.width).toBeCloseTo(Math.max(...points.map((p) => p.x)), 9);
      }
    }
  });

  it('gives nothing for a character without a glyph, in every style', () => {
    for (const material of letterMaterials) expect(buildGlyph(material, '?')).toBeUndefined();
  });

  it('builds the same glyph every time it is asked', () => {
    expect(buildGlyph('text-o', 'Q')).toEqual(buildGlyph('text-o', 'Q'));
  });

  it('draws the capitals of the dot style from the dot font: 5/7 wide, cells 1/7 apart', () => {
    const a = buildGlyph('text-d', 'A')!;
    expect(a.width).toBeCloseTo(5 / 7);
    expect(a.pitch).toBeCloseTo(1 / 7);
    const lit = [...dotFont.A!.replaceAll('|', '')].filter((c) => c === '#').length;
    expect(a.cells).toHaveLength(lit);
    // the top row ".###." lights columns 1 to 3
    const top = a.cells!.filter((c) => Math.abs(c.y - 0.5 / 7) < 1e-9).map((c) => Math.round(c.x * 7 - 0.5));
    expect(top.sort()).toEqual([1, 2, 3]);
    // every cell is in one stroke, and a stroke steps only to a neighbouring cell
    expect(a.strokes.flat()).toHaveLength(lit);
    for (const stroke of a.strokes)
      for (let i = 1; i < stroke.length; i += 1) expect(Math.hypot(stroke[i]!.x - stroke[i - 1]!.x, stroke[i]!.y - stroke[i - 1]!.y)).toBeLessThanOrEqual(1.5 / 7 + 1e-9);
  });

  it('builds the dots of a small letter from its own skeleton, not the capital in the font', () => {
    const small = buildGlyph('text-d', 'a')!;
    const capital = buildGlyph('text-d', 'A')!;
    expect(small.pitch).toBeCloseTo(1 / 7);
    expect(small.cells!.length).toBeGreaterThan(5);
    expect(small.cells).not.toEqual(capital.cells);
    // the small a's bowl leaves the top row dark
    expect(small.cells!.some((c) => c.y < 1 / 7)).toBe(false);
  });

  it("draws a small letter in the rune style with its capital's rune", () => {
    for (const letter of 'abdeghqrty') expect(buildGlyph('text-r', letter)).toEqual(buildGlyph('text-r', letter.toUpperCase()));
    expect(buildGlyph('text-r', 'I')!.strokes).toHaveLength(1);
  });

  it('makes the letter as wide as its width over height times the style width', () => {
    // H's skeleton spans its box; text-n adds no width of its own, text-h widens by 1.25
    expect(buildGlyph('text-n', 'H')!.width).toBeCloseTo(0.72, 2);
    expect(buildGlyph('text-h', 'H')!.width).toBeCloseTo(0.72 * 1.25, 2);
  });

  it('slants the top of a letter to the right in a slanted style', () => {
    // I's stem: x at the top is further right than at the foot
    const stem = buildGlyph('text-a', 'l')!.strokes[0]!;
    const upright = buildGlyph('text-w', 'l')!.strokes[0]!;
    const lean = (line: typeof stem) => line[0]!.x - line[line.length - 1]!.x;
    expect(lean(stem)).toBeGreaterThan(lean(upright) + 0.2);
  });

  it('cuts the letters of the dashed styles into pieces', () => {
    expect(buildGlyph('text-k', 'I')!.strokes.length).toBeGreaterThan(buildGlyph('text-x', 'I')!.strokes.length);
    expect(buildGlyph('text-u', 'O')!.strokes.length).toBeGreaterThan(1);
  });
});

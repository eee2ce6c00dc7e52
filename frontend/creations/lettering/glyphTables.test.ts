import { describe, expect, it } from 'vitest';
import { glyphBounds, parseGlyphPath } from './glyphPath';
import { glyphVariants, letterGlyph, lowerGlyphs, upperGlyphs } from './glyphTables';

describe('parseGlyphPath', () => {
  it('reads polylines split by "|", points split by blanks, leading zeros left out', () => {
    expect(parseGlyphPath('0,1 .5,0 1,1|.2,.6 .8,.6')).toEqual([
      [
        { x: 0, y: 1 },
        { x: 0.5, y: 0 },
        { x: 1, y: 1 },
      ],
      [
        { x: 0.2, y: 0.6 },
        { x: 0.8, y: 0.6 },
      ],
    ]);
  });

  it('leaves out points that do not read and empty polylines', () => {
    expect(parseGlyphPath('1,2 x,3 4|| 5,6 ')).toEqual([[{ x: 1, y: 2 }], [{ x: 5, y: 6 }]]);
    expect(parseGlyphPath('')).toEqual([]);
  });
});

describe('glyphBounds', () => {
  it('spans every point of every polyline', () => {
    expect(glyphBounds(parseGlyphPath(upperGlyphs.Q ?? ''))).toEqual({ left: 0, top: 0, width: 1.1, height: 1.1 });
    expect(glyphBounds([])).toEqual({ left: 0, top: 0, width: 0, height: 0 });
  });
});

describe('glyph tables', () => {
  it('has every capital, the 18 small letters and the variants', () => {
    expect(Object.keys(upperGlyphs).join('')).toBe('ABCDEFGHIJKLMNOPQRSTUVWXYZ');
    expect(Object.keys(lowerGlyphs).join('')).toBe('abdefghijlmnpqrtuy');
    expect(
      Object.entries(glyphVariants)
        .map(([k, v]) => `${k}${v.length}`)
        .join(' '),
    ).toBe('A2 G1 J1 M1 R1 U1 Y1');
    for (const text of [...Object.values(upperGlyphs), ...Object.values(lowerGlyphs), ...Object.values(glyphVariants).flat()]) {
      const lines = parseGlyphPath(text);
      expect(lines.length).toBeGreaterThan(0);
      for (const line of lines) expect(line.length).toBeGreaterThanOrEqual(2);
      expect(lines.flat().length).toBe(text.split(/[ |]/).length);
    }
  });

  it('letterGlyph gives the capital, the small form, or the capital for a small letter without one', () => {
    expect(letterGlyph('T')).toEqual(parseGlyphPath('0,0 1,0|.5,0 .5,1'));
    expect(letterGlyph('t')).toEqual(parseGlyphPath(lowerGlyphs.t ?? ''));
    expect(letterGlyph('o')).toEqual(parseGlyphPath(upperGlyphs.O ?? ''));
    expect(letterGlyph('s')).toEqual(letterGlyph('S'));
    expect(letterGlyph('é')).toBeUndefined();
    expect(letterGlyph('AB')).toBeUndefined();
    expect(letterGlyph('1')).toBeUndefined();
  });
});

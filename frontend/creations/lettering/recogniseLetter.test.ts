import { describe, expect, it } from 'vitest';
import { glyphCloud } from './glyphCloud';
import { parseGlyphPath, type GlyphPolyline } from './glyphPath';
import { hands, strokeLines, writeGlyph, writeScribble } from '../../testSupport/handwriting';
import { letterTemplates, preparedTemplates } from './letterTemplates';
import { deslant } from './deslant';
import { letterScores, recogniseLetter, scoreTemplate } from './recogniseLetter';

const written = letterTemplates.flatMap((template, index) =>
  hands.map((hand) => ({
    name: `${index} ${template.letter} ${hand}`,
    letter: template.letter,
    lines: strokeLines(writeGlyph(template.polylines, hand, 7919 * index + hand.length)),
  })),
);

/** A vertical line 120 px high, swaying `sway` px to each side `waves` times. */
function swayingLine(sway: number, waves: number): GlyphPolyline[] {
  const line = Array.from({ length: 41 }, (_, i) => ({ x: 200 + sway * Math.sin((i / 40) * Math.PI * 2 * waves), y: 100 + i * 3 }));
  return [line];
}

describe('recogniseLetter', () => {
  it.each(written)('reads every template written by hand: $name', ({ letter, lines }) => {
    expect(recogniseLetter(lines)?.letter).toBe(letter);
  });

  it('reads no scribble', () => {
    const read = [];
    for (let seed = 1; seed <= 40; seed += 1) {
      const got = recogniseLetter(strokeLines(writeScribble(seed, 15 + (seed % 4) * 5)));
      if (got) read.push(`${seed}: ${got.letter}`);
    }
    expect(read).toEqual([]);
  });

  it('reads a single vertical stroke as I, straight or swaying, though the small i scores within 4% of it', () => {
    expect(recogniseLetter(swayingLine(0, 1))).toMatchObject({ letter: 'I' });
    const swaying = swayingLine(3, 2);
    expect(recogniseLetter(swaying)).toMatchObject({ letter: 'I' });
    const cloud = glyphCloud(deslant(swaying));
    const [plainI, smallI] = [preparedTemplates[preparedTemplates.length - 1]!, preparedTemplates.find((t) => t.letter === 'i')!];
    expect(scoreTemplate(cloud, smallI).score).toBeLessThan(1.04 * scoreTemplate(cloud, plainI).score);
    const [first, second] = letterScores(cloud);
    expect(first?.letter).toBe('I');
    // the small i is the same letter, so it does not stand against the capital
    expect(second?.letter).not.toMatch(/^[Ii]$/);
  });

  it('reads a vertical stroke leaning 10 degrees as I', () => {
    const lean = Math.tan((10 * Math.PI) / 180);
    const line = Array.from({ length: 41 }, (_, i) => ({ x: 200 + lean * (120 - i * 3), y: 100 + i * 3 }));
    expect(recogniseLetter([line])).toMatchObject({ letter: 'I' });
  });

  it('reads nothing from no lines, a dot, or a stroke of fewer than five cloud points', () => {
    expect(recogniseLetter([])).toBeUndefined();
    expect(recogniseLetter([[{ x: 5, y: 5 }]])).toBeUndefined();
    expect(recogniseLetter([[{ x: 5, y: 5 }], [{ x: 9, y: 9 }]])).toBeUndefined();
    expect(
      glyphCloud([
        [
          { x: 5, y: 5 },
          { x: 5, y: 5 },
        ],
      ]).length,
    ).toBeLessThan(5);
    expect(
      recogniseLetter([
        [
          { x: 5, y: 5 },
          { x: 5, y: 5 },
        ],
      ]),
    ).toBeUndefined();
    expect(
      glyphCloud(
        [
          [
            { x: 0, y: 0 },
            { x: 1, y: 1 },
          ],
        ],
        3,
      ).length,
    ).toBeLessThan(5);
  });

  it('gives no letter when two letters score within 4% of each other', () => {
    // from U (a = 0) to V (a = 0.42): somewhere between, the two score alike
    const shape = (a: number) => parseGlyphPath(`0,0 ${a},.8 .5,1 ${1 - a},.8 1,0`).map((line) => line.map((p) => ({ x: 100 + p.x * 90, y: 100 + p.y * 120 })));
    const lead = (a: number) => letterScores(glyphCloud(deslant(shape(a))))[0]!.letter;
    expect([lead(0), lead(0.42)]).toEqual(['U', 'V']);
    let low = 0;
    let high = 0.42;
    for (let i = 0; i < 30; i += 1) {
      const mid = (low + high) / 2;
      if (lead(mid) === 'U') low = mid;
      else high = mid;
    }
    const [first, second] = letterScores(glyphCloud(deslant(shape(high))));
    expect(second!.score).toBeLessThan(1.04 * first!.score);
    expect(recogniseLetter(shape(high))).toBeUndefined();
  });

  it('turns a round letter small under 0.76 of the line height, and only then', () => {
    const o = letterTemplates.find((t) => t.letter === 'O')!;
    const lines = strokeLines(writeGlyph(o.polylines, 'clean', 3, { height: 80 }));
    expect(recogniseLetter(lines)?.letter).toBe('O');
    expect(recogniseLetter(lines, 120)?.letter).toBe('o');
    expect(recogniseLetter(lines, 100)?.letter).toBe('O');
    const t = letterTemplates.find((t) => t.letter === 'T')!;
    expect(recogniseLetter(strokeLines(writeGlyph(t.polylines, 'clean', 3, { height: 60 })), 120)?.letter).toBe('T');
  });

  it('is surer of a clean hand than of a wobbly one', () => {
    const a = letterTemplates.find((t) => t.letter === 'A')!;
    const clean = recogniseLetter(strokeLines(writeGlyph(a.polylines, 'clean', 1)))!;
    const wobbly = recogniseLetter(strokeLines(writeGlyph(a.polylines, 'wobbly', 1)))!;
    expect(clean.confidence).toBeGreaterThan(wobbly.confidence);
    expect(clean.confidence).toBeLessThanOrEqual(1);
    expect(wobbly.confidence).toBeGreaterThan(0);
  });
});

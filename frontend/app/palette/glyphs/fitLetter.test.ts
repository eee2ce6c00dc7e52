import { describe, expect, it } from 'vitest';
import { fitLetter } from './fitLetter';
import { plainCapital } from './plainLetters';

describe('letter icons', () => {
  it('fits a letter of width 0.6 at 22 units, centred in the box', () => {
    const fitted = fitLetter(plainCapital('L')!);
    expect(fitted.size).toBe(22);
    expect(fitted.d()).toBe('M9.4 5L9.4 27L22.6 27');
    expect(fitted.d(1, -1)).toBe('M10.4 4L10.4 26L23.6 26');
    expect(fitted.marks()).toHaveLength(2);
  });

  it('narrows a wide letter to fit 25 units across', () => {
    const fitted = fitLetter({
      strokes: [
        [
          { x: 0, y: 0 },
          { x: 2, y: 1 },
        ],
      ],
      width: 2,
    });
    expect(fitted.size).toBe(12.5);
    expect(fitted.d()).toBe('M3.5 9.8L28.5 22.3');
  });

  it('steps along the strokes carrying the leftover across corners', () => {
    const fitted = fitLetter({
      strokes: [
        [
          { x: 0, y: 0 },
          { x: 0, y: 0.5 },
          { x: 0.5, y: 0.5 },
        ],
      ],
      width: 0.5,
    });
    const points = fitted.along(5);
    expect(points).toHaveLength(5);
    expect(points[2]!.y).toBeCloseTo(15);
    expect(points[3]!.angle).toBeCloseTo(0);
  });

  it('lights the dot cells where the strokes pass and knows no shape for a non-letter', () => {
    const t = plainCapital('T')!;
    expect(t.cells!.length).toBe(11);
    expect(plainCapital('?')).toBeUndefined();
  });
});

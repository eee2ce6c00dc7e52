import { describe, expect, it } from 'vitest';
import { isOpacity, strokeOpacity } from './strokeOpacity';
import { isBrushSize, strokeSize } from './strokeSize';

describe('brush rules', () => {
  it.each([
    [0.25, true],
    [4, true],
    [1, true],
    [0.2, false],
    [4.01, false],
    [Infinity, false],
    [-Infinity, false],
    [Number.NaN, false],
    ['2', false],
    [undefined, false],
  ])('isBrushSize(%s) is %s', (value, ok) => {
    expect(isBrushSize(value)).toBe(ok);
  });

  it.each([
    [0, true],
    [1, true],
    [0.5, true],
    [-0.01, false],
    [1.01, false],
    [Number.NaN, false],
    [null, false],
  ])('isOpacity(%s) is %s', (value, ok) => {
    expect(isOpacity(value)).toBe(ok);
  });

  it('defaults size and opacity to 1', () => {
    expect(strokeSize({})).toBe(1);
    expect(strokeSize({ size: 2 })).toBe(2);
    expect(strokeOpacity({})).toBe(1);
    expect(strokeOpacity({ opacity: 0 })).toBe(0);
  });
});

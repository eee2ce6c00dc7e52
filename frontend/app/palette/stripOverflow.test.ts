import { describe, expect, it } from 'vitest';
import { clearOfArrows, stripOverflow, stripPage } from './stripOverflow';

describe('the palette strip ends that hide categories', () => {
  it.each([
    ['a strip that fits', 0, 600, 600, false, false],
    ['a subpixel overflow', 0, 600.8, 600, false, false],
    ['the start of a long strip', 0, 700, 400, false, true],
    ['its middle', 150, 700, 400, true, true],
    ['its end', 300, 700, 400, true, false],
    ['its end, short by a subpixel', 299.5, 700, 400, true, false],
  ])('%s', (_, scrollLeft, scrollWidth, clientWidth, before, after) => {
    expect(stripOverflow(scrollLeft, scrollWidth, clientWidth)).toEqual({ before, after });
  });

  it('pages by most of what shows, and at least one button', () => {
    expect(stripPage(400)).toBe(320);
    expect(stripPage(20)).toBe(32);
  });

  it.each([
    ['a button in the middle', 100, 130, { before: true, after: true }, 0],
    ['a button under the left arrow', 10, 40, { before: true, after: true }, -16],
    ['a button at the left end with no arrow there', 0, 30, { before: false, after: true }, 0],
    ['a button under the right arrow', 360, 390, { before: true, after: true }, 16],
    ['a button half past the right edge', 390, 420, { before: false, after: true }, 46],
  ])('brings %s clear of the arrows', (_, left, right, overflow, by) => {
    expect(clearOfArrows(left, right, 400, overflow)).toBe(by);
  });
});

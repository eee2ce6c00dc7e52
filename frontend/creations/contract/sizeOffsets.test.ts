import { describe, expect, it } from 'vitest';
import { offsetPoints, sizeOffsets } from './sizeOffsets';
import { straightPoints, testStroke } from '../../testSupport/testStroke';

const line = (size?: number) => testStroke('pine', straightPoints(5), size === undefined ? {} : { size });
const tap = (size: number) => testStroke('pine', straightPoints(1), { size });

describe('sizeOffsets', () => {
  it.each([
    ['no size', undefined, [0]],
    ['size 1', 1, [0]],
    ['size 1.5', 1.5, [0, -6, 6]],
    ['size 2', 2, [0, -12, 12]],
    ['size 4', 4, [0, -12, 12, -24, 24, -36, 36]],
  ])('lays lanes across a line at %s', (_, size, across) => {
    const offsets = sizeOffsets(line(size));
    expect(offsets.map((o) => o.across)).toEqual(across);
    expect(offsets.every((o) => o.along === 0)).toBe(true);
  });

  it('fills a disc for a tap, outer loop across, inner loop along', () => {
    expect(sizeOffsets(tap(2))).toEqual([
      { across: 0, along: 0 },
      { across: -12, along: 0 },
      { across: 0, along: -12 },
      { across: 0, along: 12 },
      { across: 12, along: 0 },
    ]);
    expect(sizeOffsets(tap(4))).toHaveLength(29);
  });

  it('counts a stroke shorter than 2 px as a tap', () => {
    const short = testStroke('pine', straightPoints(2, 1.9), { size: 2 });
    expect(sizeOffsets(short)).toHaveLength(5);
  });
});

describe('offsetPoints', () => {
  it('shifts across along the normal and along the direction, copying the other fields', () => {
    const stroke = line();
    const shifted = offsetPoints(stroke, { across: 12, along: 3 });
    expect(shifted[2]).toEqual({ ...stroke.points[2], x: 123, y: 112 });
    expect(shifted).not.toBe(stroke.points);
  });

  it('keeps the previous direction where points coincide, and (1, 0) for a single point', () => {
    const still = testStroke('pine', [...straightPoints(1), ...straightPoints(1)]);
    expect(offsetPoints(still, { across: 5, along: 0 }).map((p) => p.y)).toEqual([105, 105]);
    const down = testStroke('pine', [
      { x: 0, y: 0, time: 0, pressure: 0.5, speed: 0.5, distance: 0 },
      { x: 0, y: 10, time: 10, pressure: 0.5, speed: 0.5, distance: 10 },
      { x: 0, y: 10, time: 20, pressure: 0.5, speed: 0.5, distance: 10 },
    ]);
    // Direction (0, 1): across shifts towards -x; the repeated end keeps it.
    expect(offsetPoints(down, { across: 4, along: 0 }).map((p) => p.x)).toEqual([-4, -4, -4]);
  });
});

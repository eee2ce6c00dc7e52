import { describe, expect, it } from 'vitest';
import { sidedOval } from './sidedOval';

describe('sidedOval', () => {
  it.each([
    [0, 0, 5, 2, 12],
    [10, -4, 3, 3, 8],
  ])('puts every corner of the oval round (%d, %d) of radii %d, %d on it, %d corners', (x, y, rx, ry, sides) => {
    const points = sidedOval(x, y, rx, ry, sides);
    expect(points).toHaveLength(2 * sides);
    for (let k = 0; k < sides; k += 1) {
      const [px, py] = [points[2 * k]!, points[2 * k + 1]!];
      expect(((px - x) / rx) ** 2 + ((py - y) / ry) ** 2).toBeCloseTo(1, 9);
    }
    // the corners go once round, evenly
    expect([points[0], points[1]]).toEqual([x + rx, y]);
    expect(Math.atan2((points[3]! - y) / ry, (points[2]! - x) / rx)).toBeCloseTo((2 * Math.PI) / sides, 9);
  });
});

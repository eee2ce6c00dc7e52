import { describe, expect, it } from 'vitest';
import { alongPath } from './alongPath';
import type { BodySample } from './bodySampleAt';

const samples: BodySample[] = [0, 10, 30, 60].map((d) => ({ x: 100 + d, y: 50, nx: 0, ny: 1, radius: 5, distance: 200 + d, time: 0 }));

describe('alongPath', () => {
  it.each([
    // begin, span: the windows of the cycle in which the part crosses each stretch
    [
      0,
      60,
      [
        [0, 1 / 6],
        [1 / 6, 0.5],
        [0.5, 1],
      ],
    ],
    [
      -30,
      120,
      [
        [0.25, 1 / 3],
        [1 / 3, 0.5],
        [0.5, 0.75],
      ],
    ],
    [
      15,
      20,
      [
        [-0.25, 0.75],
        [0.75, 2.25],
      ],
    ],
  ])('runs from %s px for %s px through the stretches it meets, in order', (begin, span, windows) => {
    const stretches = alongPath(samples, begin, span);
    expect(stretches.map((s) => [s.from, s.to])).toEqual(windows.map(([a, b]) => [expect.closeTo(a!, 9), expect.closeTo(b!, 9)]));
  });

  it('gives nothing on an empty path or an empty span', () => {
    expect(alongPath([], 0, 10)).toEqual([]);
    expect(alongPath(samples, 0, 0)).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { testShapes } from '../testSupport/testStrokes';
import { newSample, pointAtDistance, sampleAt } from './pointAtDistance';

describe('sampleAt', () => {
  const into = newSample();
  it.each([
    ['a curve, inside', testShapes.curve, 37.5],
    ['a curve, before its start', testShapes.curve, -20],
    ['a curve, past its end', testShapes.curve, 1e6],
    ['a line, on a point', testShapes.line, 60],
    ['a tap', testShapes.tap, 10],
  ] as const)('reads %s into the buffer it is given, while pointAtDistance answers a sample of its own', (_, points, d) => {
    const stroke = { points };
    const sample = sampleAt(stroke, d, into);
    expect(sample).toBe(into);
    const own = pointAtDistance(stroke, d);
    expect(own).not.toBe(into);
    expect(own).toEqual({ ...sample });
  });

  it('refuses a stroke without points', () => {
    expect(() => sampleAt({ points: [] }, 0, into)).toThrow();
  });
});

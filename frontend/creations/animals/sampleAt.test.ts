import { describe, expect, it } from 'vitest';
import { pointAtDistance } from '../../model/pointAtDistance';
import { testShapes } from '../../testSupport/testStrokes';
import { newSample, sampleAt } from './sampleAt';

describe('sampleAt', () => {
  const into = newSample();
  it.each([
    ['a curve, inside', testShapes.curve, 37.5],
    ['a curve, before its start', testShapes.curve, -20],
    ['a curve, past its end', testShapes.curve, 1e6],
    ['a line, on a point', testShapes.line, 60],
    ['a tap', testShapes.tap, 10],
  ] as const)('reads %s as pointAtDistance does, into the buffer it is given', (_, points, d) => {
    const stroke = { points };
    const sample = sampleAt(stroke, d, into);
    expect(sample).toBe(into);
    expect({ ...sample }).toEqual(pointAtDistance(stroke, d));
  });

  it('refuses a stroke without points', () => {
    expect(() => sampleAt({ points: [] }, 0, into)).toThrow();
  });
});

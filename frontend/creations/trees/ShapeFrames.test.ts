// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { graphicsCallsIn } from '../../testSupport/settledCost';
import { ShapeFrames } from './ShapeFrames';

describe('ShapeFrames', () => {
  /** Frames whose circle's radius is 1 + 10 k, so that a frame tells which step it was traced at. */
  const radiusOf = (frames: ShapeFrames, k: number) => frames.at(k).bounds.maxX - 1;

  it.each([
    [0, 0],
    [0.5, 5],
    [0.54, 5],
    [0.56, 6],
    [1, 10],
    [-3, 0],
    [7, 10],
  ])('at %f shows the step traced nearest it (radius %f px over 1)', (k, extra) => {
    const frames = new ShapeFrames(11, (g, step) => g.circle(0, 0, 1 + 10 * step).fill(0xffffff));
    expect(radiusOf(frames, k)).toBeCloseTo(extra, 6);
    frames.destroy();
  });

  it('traces every step once when made and never again when shown', () => {
    let traced = 0;
    const frames = new ShapeFrames(5, (g, k) => {
      traced += 1;
      g.rect(0, 0, 1 + k, 1).fill(0);
    });
    expect(traced).toBe(5);
    expect(graphicsCallsIn(() => [0, 0.3, 0.9, 0.3].forEach((k) => frames.at(k)))).toBe(0);
    expect(traced).toBe(5);
    frames.destroy();
  });
});

import { describe, expect, it } from 'vitest';
import { pointAtDistance } from './pointAtDistance';
import { resampleStroke } from './resampleStroke';
import type { StrokePoint } from './Stroke';
import { strokeLength } from './strokeLength';

function pt(x: number, y: number, distance: number, time = distance, pressure = 0.5): StrokePoint {
  return { x, y, time, pressure, speed: 0.2, distance };
}

const line = { points: [pt(0, 0, 0), pt(10, 0, 10), pt(10, 10, 20)] };

describe('resampleStroke', () => {
  it('gives nothing for a stroke without points', () => {
    expect(resampleStroke({ points: [] }, () => 5)).toEqual([]);
  });

  it.each([0.5, 5, 1000])('resamples a one-point stroke to one sample with angle 0 (spacing %d)', (spacing) => {
    const samples = resampleStroke({ points: [pt(3, 4, 0)] }, () => spacing);
    expect(samples).toEqual([{ ...pt(3, 4, 0), angle: 0 }]);
  });

  it.each([0, -5, 0.3, Number.NaN])('advances by 1 px when spacing is %d', (spacing) => {
    const samples = resampleStroke(line, () => spacing);
    expect(samples.map((s) => s.distance)).toEqual(Array.from({ length: 21 }, (_, i) => i));
  });

  it('interpolates along each segment with its direction, and keeps the last point only on a step', () => {
    const samples = resampleStroke(line, () => 7);
    expect(samples.map((s) => [s.x, s.y, s.distance])).toEqual([
      [0, 0, 0],
      [7, 0, 7],
      [10, 4, 14],
    ]);
    expect(samples[0]!.angle).toBe(0);
    expect(samples[2]!.angle).toBeCloseTo(Math.PI / 2);
    expect(samples[2]!.time).toBe(14);
  });

  it('passes the sample just made to the spacing function', () => {
    const seen: number[] = [];
    resampleStroke(line, (s) => {
      seen.push(s.distance);
      return s.distance < 10 ? 2 : 5;
    });
    expect(seen).toEqual([0, 2, 4, 6, 8, 10, 15, 20]);
  });

  it('makes no samples across a pause of equal distances', () => {
    const paused = { points: [pt(0, 0, 0), pt(5, 0, 5), pt(5, 0, 5, 900), pt(10, 0, 10)] };
    const samples = resampleStroke(paused, () => 1);
    expect(samples.map((s) => s.distance)).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    expect(samples.every((s) => Number.isFinite(s.x) && Number.isFinite(s.time))).toBe(true);
  });
});

describe('pointAtDistance', () => {
  it('fails on a stroke without points', () => {
    expect(() => pointAtDistance({ points: [] }, 1)).toThrow('A brush stroke needs at least one point');
  });

  it('gives a lone point with angle 0', () => {
    expect(pointAtDistance({ points: [pt(1, 2, 0)] }, 50)).toEqual({ ...pt(1, 2, 0), angle: 0 });
  });

  it.each([
    [-5, 0, 0, 0, 0],
    [5, 5, 0, 5, 0],
    [15, 10, 5, 15, Math.PI / 2],
    [99, 10, 10, 20, Math.PI / 2],
  ])('at %d gives (%d, %d) at distance %d with the segment angle', (d, x, y, distance, angle) => {
    const s = pointAtDistance(line, d);
    expect([s.x, s.y, s.distance]).toEqual([x, y, distance]);
    expect(s.angle).toBeCloseTo(angle);
  });

  it('does not divide by zero on equal distances', () => {
    const s = pointAtDistance({ points: [pt(0, 0, 0), pt(4, 0, 0)] }, 0);
    expect(s.x).toBe(0);
  });
});

describe('strokeLength', () => {
  it('is the last distance, 0 without points', () => {
    expect(strokeLength(line)).toBe(20);
    expect(strokeLength({ points: [] })).toBe(0);
  });
});

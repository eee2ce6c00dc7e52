import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { windAt, windField } from './windField';
import { windFade } from './windFade';

function windStroke(material: MaterialId, points: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material, author: 'local', serial: 1, recipe: 1, seed: 2, startedAt: 1000, points, ...extra };
}

/** Left to right along y = 228 (a row of cell centres), full pressure and speed. */
function straight(material: MaterialId, extra: Partial<Stroke> = {}): Stroke {
  const points = Array.from({ length: 41 }, (_, i) => ({
    x: 12 + i * 12,
    y: 228,
    time: i * 16,
    pressure: 1,
    speed: 1,
    distance: i * 12,
  }));
  return windStroke(material, points, extra);
}

const calm = (t: number, x: number, y: number) => 0.75 + 0.17 * Math.sin(1.6 * t - 0.012 * x - 0.008 * y) + 0.08 * Math.sin(2.7 * t - 0.007 * x);

describe('windField', () => {
  it('is zero everywhere without wind strokes', () => {
    const field = windField([windStroke('pine', [])], 480, 480);
    expect(windAt(field, 100, 100, 3)).toEqual({ x: 0, y: 0 });
    expect(windAt(field, -50, 9000)).toEqual({ x: 0, y: 0 });
  });

  it('blows a gale right along its stroke, 1 at the stroke times the gust, 0 at 190 px', () => {
    const field = windField([straight('gale')], 600, 480);
    const at = windAt(field, 252, 228, 0.5);
    expect(at.x).toBeCloseTo(calm(0.5, 252, 228), 5);
    expect(at.y).toBeCloseTo(0, 6);
    expect(windAt(field, 252, 228 + 192, 0).x).toBe(0);
    expect(windAt(field, 252, 228 + 96, 0).x).toBeCloseTo(0.25 * calm(0, 252, 324), 2);
    const wide = windField([straight('gale', { size: 2 })], 600, 960);
    expect(windAt(wide, 252, 228 + 192, 0).x).toBeGreaterThan(0.1);
  });

  it('turns a twister round its last point only, opposite ways for odd and even seeds', () => {
    const odd = windField([straight('twister', { seed: 3 })], 600, 480);
    const even = windField([straight('twister', { seed: 4 })], 600, 480);
    // Below the last point (492, 228): the tangent points along -x for +1 turn.
    const below = windAt(odd, 492, 276);
    expect(below.x).toBeLessThan(0);
    expect(windAt(even, 492, 276).x).toBeCloseTo(-below.x, 6);
    expect(windAt(odd, 60, 276)).toEqual({ x: 0, y: 0 });
  });

  it('never lets many overlapping strokes push a cell past 3', () => {
    const strokes = Array.from({ length: 12 }, (_, i) => straight('gale', { id: i + 1 }));
    const field = windField(strokes, 600, 480);
    for (let i = 0; i < field.x.values.length; i += 1) {
      expect(Math.hypot(field.x.values[i]!, field.y.values[i]!)).toBeLessThanOrEqual(3 + 1e-5);
    }
    expect(Math.max(...field.x.values)).toBeCloseTo(3, 5);
  });
});

describe('windFade', () => {
  const stroke = straight('breeze'); // last point at 640 ms, started at 1000
  it.each([
    [1000 + 640 + 600, 1],
    [1000 + 640 + 1300, 0.5],
    [1000 + 640 + 2000, 0],
    [1000 + 640 + 5000, 0],
  ])('at stroke time %s the opacity is %s', (t, expected) => {
    expect(windFade(stroke, t)).toBeCloseTo(expected, 10);
  });

  it('stays visible while the stroke is live', () => {
    expect(windFade(stroke, 1e9, true)).toBe(1);
  });
});

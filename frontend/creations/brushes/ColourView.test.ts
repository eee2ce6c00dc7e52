// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { StrokePoint } from '../../model/Stroke';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import { ColourView } from './ColourView';

describe('ColourView', () => {
  it.each([
    [0.5, 1, 7],
    [1, 1, 12],
    [0, 2, 4],
  ])('at pressure %d and size %d draws discs of radius %d px', (pressure, size, radius) => {
    const points = straightPoints(5).map((p) => ({ ...p, pressure }));
    const view = new ColourView(testStroke('colour', points, size === 1 ? {} : { size }));
    view.update();
    const box = view.container.getLocalBounds();
    expect(box.minX).toBeCloseTo(100 - radius, 5);
    expect(box.maxX).toBeCloseTo(140 + radius, 5);
    expect(box.height).toBeCloseTo(2 * radius, 5);
    view.destroy();
  });

  it('draws in white, adds only new points and draws nothing new while idle', () => {
    const points: StrokePoint[] = straightPoints(3);
    const view = new ColourView(testStroke('colour', points));
    view.update();
    const instructions = view.container.context.instructions;
    const drawn = instructions.length;
    expect(drawn).toBeGreaterThan(0);
    expect(instructions.every((i) => (i.data.style as { color: number }).color === 0xffffff)).toBe(true);
    view.update();
    expect(view.container.context.instructions).toHaveLength(drawn);
    points.push(...straightPoints(5).slice(3));
    view.update();
    expect(view.container.context.instructions.length).toBeGreaterThan(drawn);
    expect(view.container.getLocalBounds().maxX).toBeCloseTo(147, 5);
    view.destroy();
    expect(view.container.destroyed).toBe(true);
  });
});

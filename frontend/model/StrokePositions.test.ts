import { describe, expect, it } from 'vitest';
import type { Stroke } from './Stroke';
import { StrokePositions } from './StrokePositions';

const stroke = (id: number): Stroke => ({ id, material: 'river', author: 'local', serial: id, recipe: 1, seed: 1, startedAt: 0, points: [] });

describe('stroke positions', () => {
  it('finds strokes added after the first look-up, the first of an id, and none for an unknown id', () => {
    const positions = new StrokePositions();
    const list = [stroke(4), stroke(9)];
    expect(positions.of(list, 9)).toBe(1);
    list.push(stroke(2), stroke(4));
    expect(positions.of(list, 2)).toBe(2);
    expect(positions.of(list, 4)).toBe(0);
    expect(positions.of(list, 5)).toBe(-1);
  });

  it('starts over for another list', () => {
    const positions = new StrokePositions();
    expect(positions.of([stroke(1), stroke(2)], 2)).toBe(1);
    expect(positions.of([stroke(2)], 2)).toBe(0);
    expect(positions.of([stroke(3)], 2)).toBe(-1);
  });
});

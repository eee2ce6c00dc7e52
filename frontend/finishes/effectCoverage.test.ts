import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import { pointsAt, testStroke } from '../testSupport/testStroke';
import { coverageSize, effectDirection, effectEllipses, effectGroups, keepsCoverage } from './effectCoverage';

const stroke = (id: number, material: string, xs: number[] = [0, 10], size?: number): Stroke =>
  testStroke(material as MaterialId, pointsAt(xs), { id, serial: id, seed: 1, ...(size !== undefined ? { size } : {}) });

describe('effect coverage', () => {
  it('groups screen-effect strokes by effect, ordered by each effect first stroke, ignoring the rest', () => {
    const strokes = [stroke(1, 'river'), stroke(2, 'fx-trail'), stroke(3, 'fx-glow'), stroke(4, 'fx-trail'), stroke(5, 'fx-sparkle')];
    expect(effectGroups(strokes).map((g) => [g.effect, g.mode, g.strokes.map((s) => s.id)])).toEqual([
      ['trail', 5, [2, 4]],
      ['glow', 0, [3]],
    ]);
    expect(effectGroups([stroke(1, 'pine')])).toEqual([]);
  });

  it.each([
    [4000, 2000, 1024, 512],
    [800, 600, 800, 600],
    [2048, 10, 1024, 16],
    [0, 0, 16, 16],
    [Infinity, 600, 16, 600],
    [NaN, -5, 16, 16],
  ])('gives a %i by %i world a %i by %i canvas', (w, h, cw, ch) => {
    expect(coverageSize(w, h)).toEqual({ width: cw, height: ch });
  });

  it('points the effect from the newest stroke first point to its last', () => {
    expect(effectDirection(stroke(1, 'fx-trail', [0, 30]))).toEqual([1, 0]);
    expect(effectDirection(stroke(1, 'fx-trail', [30, 0]))).toEqual([-1, 0]);
    expect(effectDirection(stroke(1, 'fx-trail', [5, 5]))).toEqual([1, 0]);
  });

  it('stamps radii of 24 + 38 x pressure px times the stroke size', () => {
    const [e] = effectEllipses(stroke(1, 'fx-glow', [100], 2), 1000, 500);
    expect(e).toEqual({ x: 0.1, y: 0, rx: 0.086, ry: 0.172 });
  });

  it('keeps the stamped canvas only while each stamped stroke stands in place with no fewer points', () => {
    const a = stroke(1, 'fx-glow', [0, 10, 20]);
    const b = stroke(2, 'fx-glow');
    expect(keepsCoverage([{ id: 1, points: 3 }], [a, b])).toBe(true);
    expect(
      keepsCoverage(
        [
          { id: 1, points: 3 },
          { id: 2, points: 2 },
        ],
        [a],
      ),
    ).toBe(false);
    expect(keepsCoverage([{ id: 2, points: 2 }], [a, b])).toBe(false);
    expect(keepsCoverage([{ id: 1, points: 4 }], [a])).toBe(false);
  });
});

import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { emptyFieldGrid, sampleField } from './FieldGrid';
import { isWaterMaterial, moistureField, waterSources } from './moistureField';
import { paintedAmount, strokeNearness, strokeSummaries } from './strokeSummaries';

function point(x: number, y: number, distance = 0): StrokePoint {
  return { x, y, time: distance, pressure: 0.5, speed: 0.5, distance };
}

function stroke(material: MaterialId, points: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material, author: 'local', serial: 1, recipe: 1, seed: 1, startedAt: 0, points, ...extra };
}

/** A straight stroke from (x0, y) to (x1, y), one point every 10 px. */
function across(material: MaterialId, x0: number, x1: number, y: number, extra: Partial<Stroke> = {}): Stroke {
  const n = Math.round((x1 - x0) / 10);
  return stroke(
    material,
    Array.from({ length: n + 1 }, (_, i) => point(x0 + i * 10, y, i * 10)),
    extra,
  );
}

describe('sampleField', () => {
  const grid = emptyFieldGrid(48, 24);
  grid.values.set([0.2, 0.6]);

  it.each([
    ['the first cell centre', 12, 12, 0.2],
    ['the second cell centre', 36, 12, 0.6],
    ['halfway between the centres', 24, 12, 0.4],
    ['half a cell past the world edge', 48, 12, 0.3],
    ['far outside the world', -500, 900, 0],
  ])('samples %s', (_, x, y, expected) => {
    expect(sampleField(grid, x, y)).toBeCloseTo(expected, 6);
  });

  it('covers even an empty world with one cell', () => {
    expect(emptyFieldGrid(0, 0)).toMatchObject({ cols: 1, rows: 1 });
    expect(emptyFieldGrid(49, 24)).toMatchObject({ cols: 3, rows: 1 });
  });
});

describe('moistureField', () => {
  it('is zero everywhere without water strokes, also outside the world', () => {
    const field = moistureField([across('pine', 0, 200, 50)], 240, 240);
    expect(field.values.every((v) => v === 0)).toBe(true);
    expect(sampleField(field, 100, 100)).toBe(0);
    expect(sampleField(field, -100, 5000)).toBe(0);
  });

  it('wets the cells within 120 px of a one-point river, times its size', () => {
    const field = moistureField([stroke('river', [point(12, 12)])], 480, 480);
    const at = (col: number, row: number) => field.values[row * field.cols + col]!;
    expect(at(0, 0)).toBeCloseTo(1);
    expect(at(4, 0)).toBeCloseTo((1 - 96 / 120) ** 2, 5);
    expect(at(5, 0)).toBe(0);
    const wide = moistureField([stroke('river', [point(12, 12)], { size: 2 })], 480, 480);
    expect(wide.values[9]).toBeGreaterThan(0);
    expect(wide.values[10]).toBe(0);
  });

  it('keeps the larger of two overlapping rivers, not their sum', () => {
    const one = moistureField([across('river', 0, 240, 60)], 240, 240);
    const two = moistureField([across('river', 0, 240, 60), across('river', 0, 240, 60), across('mist', 0, 240, 60)], 240, 240);
    expect([...two.values]).toEqual([...one.values]);
    expect(Math.max(...one.values)).toBeLessThanOrEqual(1);
  });

  it('knows exactly the eleven water materials', () => {
    expect(['river', 'rain', 'mist', 'ripples', 'waves'].every(isWaterMaterial)).toBe(true);
    expect(['ice', 'snow', 'moonwater', 'pine'].some(isWaterMaterial)).toBe(false);
  });

  it('wets with the eleven water sources, strength and reach each, in their order', () => {
    expect([...waterSources].map(([m, s]) => [m, s.strength, s.reachPx])).toEqual([
      ['river', 1, 120],
      ['rain', 0.85, 100],
      ['stream', 0.9, 100],
      ['pond', 0.8, 90],
      ['lake', 0.85, 110],
      ['ocean', 0.8, 120],
      ['waterfall', 0.9, 100],
      ['spring', 0.8, 80],
      ['mist', 0.35, 70],
      ['waves', 0.8, 110],
      ['ripples', 0.5, 60],
    ]);
  });

  it.each(['ice', 'moonwater', 'snow'] as const)('leaves the world dry round %s, which is no water source', (material) => {
    const field = moistureField([across(material, 0, 240, 60)], 240, 240);
    expect(Math.max(...field.values)).toBe(0);
  });
});

describe('stroke summaries', () => {
  const strokes = Array.from({ length: 30 }, (_, i) => across('pine', 0, 40 + i * 10, 10 * i, { id: i + 1, seed: (i * 7919) % 30 }));

  it('keeps the 24 strokes with the smallest seeds whatever order they were painted in', () => {
    const summaries = strokeSummaries(strokes);
    const smallest = [...strokes].sort((a, b) => a.seed - b.seed).slice(0, 24);
    expect(summaries.map((s) => s.seed)).toEqual(smallest.map((s) => s.seed));
    expect(strokeSummaries([...strokes].reverse())).toEqual(summaries);
    expect(strokeSummaries([strokes[20]!, ...strokes.slice(0, 20), ...strokes.slice(21)])).toEqual(summaries);
    // A stroke with a larger seed than all 24 kept is left out; an empty one never counts.
    const late = across('pine', 0, 40, 500, { id: 99, seed: 4000000000 });
    expect(strokeSummaries([...strokes, late])).toEqual(summaries);
    expect(strokeSummaries([...strokes, stroke('pine', [])])).toEqual(summaries);
  });

  it('breaks a tie of seeds by the first point, x then y', () => {
    const a = across('pine', 30, 80, 5, { seed: 3 });
    const b = across('pine', 10, 80, 9, { seed: 3 });
    const c = across('pine', 10, 80, 2, { seed: 3 });
    expect(strokeSummaries([a, b, c]).map((s) => s.points[0]!.y)).toEqual([2, 9, 5]);
  });

  it('spreads up to 12 points evenly and grows strength with length', () => {
    const long = across('pine', 0, 400, 0);
    const [summary] = strokeSummaries([long]);
    expect(summary!.points).toHaveLength(12);
    expect(summary!.points[0]).toBe(long.points[0]);
    expect(summary!.points[11]).toBe(long.points[40]);
    expect(summary!.strength).toBe(1);
    expect(strokeSummaries([stroke('pine', [point(5, 5)])])[0]!.strength).toBe(0.35);
    expect(strokeSummaries([stroke('pine', [])])).toEqual([]);
  });

  it('counts painted amount per stroke and by length', () => {
    expect(paintedAmount([across('pine', 0, 240, 0), stroke('pine', [])])).toBeCloseTo(1 / 12 + 0.1);
  });

  it('is fully near at a full-strength stroke point and adds nothing beyond reach', () => {
    const long = across('pine', 0, 400, 100);
    expect(strokeNearness([long], 0, 100, 50)).toBe(1);
    expect(strokeNearness([long], 0, 160, 50)).toBe(0);
    expect(strokeNearness([long], 0, 125, 50)).toBeCloseTo(0.5 ** 1.4);
  });
});

import { describe, expect, it } from 'vitest';
import { packPath } from './packPath';
import { maxSegmentStamps, StampBudget, stampAlong, stampPath, type StampEllipse } from './stampPath';

const dot = (x: number, y: number, r = 0.05): StampEllipse => ({ x, y, rx: r, ry: r });

function stamps(points: StampEllipse[], width = 100, height = 100, from = 0) {
  const out: [number, number, number, number][] = [];
  const n = stampPath(points, width, height, from, (...s) => out.push(s));
  expect(n).toBe(out.length);
  return out;
}

describe('stampPath', () => {
  it('stamps a lone first point in canvas pixels, radii at least half a pixel', () => {
    expect(stamps([{ x: 0.5, y: 0.25, rx: 0.001, ry: 0.1 }], 200, 100)).toEqual([[100, 25, 0.5, 10]]);
  });

  it('fills a segment with overlapping stamps from just after its start to its end', () => {
    const out = stamps([dot(0.1, 0.5), dot(0.9, 0.5)]);
    // steps 0.35 x 0.05 apart over 0.8: ceil(45.7) = 46, then the first point itself
    expect(out).toHaveLength(47);
    expect(out[out.length - 1]).toEqual([90, 50, 5, 5]);
    const gaps = out.slice(1).map((s, i) => s[0] - out[i]![0]);
    expect(Math.max(...gaps)).toBeLessThanOrEqual(0.35 * 5 + 1e-9);
  });

  it('clips a segment to the square grown by the radii and skips one wholly outside', () => {
    const out = stamps([dot(-1, 0.5), dot(0.5, 0.5)]);
    // the first stamp lies within one step (0.35 r) of the grown edge at -r
    expect(out[0]![0]).toBeGreaterThanOrEqual(-5 - 1e-9);
    expect(out[0]![0]).toBeLessThanOrEqual(-5 + 1.75 + 1e-9);
    expect(out[out.length - 1]).toEqual([50, 50, 5, 5]);
    expect(stamps([dot(-2, 0.5), dot(-1, 0.5)])).toEqual([]);
  });

  it('starts from the given index, stamping only the new segments', () => {
    const all = stamps([dot(0.1, 0.5), dot(0.5, 0.5), dot(0.9, 0.5)]);
    const later = stamps([dot(0.1, 0.5), dot(0.5, 0.5), dot(0.9, 0.5)], 100, 100, 2);
    expect(later).toEqual(all.slice(all.length - later.length));
    expect(later[0]![0]).toBeGreaterThan(50);
  });

  it.each([
    ['a huge segment', [dot(0, 0.5, 1e-9), dot(1, 0.5, 1e-9)], maxSegmentStamps + 1],
    ['an infinite radius', [dot(0.2, 0.5), { x: 0.8, y: 0.5, rx: Infinity, ry: 0.05 }], 2],
    ['a NaN point', [dot(0.2, 0.5), { x: Number.NaN, y: 0.5, rx: 0.05, ry: 0.05 }], 1],
    ['a zero-sized canvas', [dot(0.2, 0.5), dot(0.8, 0.5)], 0],
  ] as const)('ends for %s', (what, points, most) => {
    const width = what === 'a zero-sized canvas' ? 0 : 1e6;
    expect(stamps([...points], width, 100).length).toBeLessThanOrEqual(most);
  });
});

describe('stampAlong', () => {
  const line = Array.from({ length: 20 }, (_, i) => dot(0.05 + i * 0.045, 0.5, 0.01));

  it('stops once the budget is spent and goes on from there to the same stamps', () => {
    const all: number[][] = [];
    stampAlong(line, 100, 100, 0, (...s) => all.push(s));
    const pieces: number[][] = [];
    const budget = new StampBudget(10);
    let from = 0;
    let frames = 0;
    while (from < line.length && frames < 100) {
      budget.refill();
      const { stamps, next } = stampAlong(line, 100, 100, from, (...s) => pieces.push(s), budget);
      // a frame ends after the segment that spent its budget
      expect(stamps).toBeLessThanOrEqual(10 + 14);
      expect(next).toBeGreaterThan(from);
      from = next;
      frames += 1;
    }
    expect(frames).toBeGreaterThan(3);
    expect(pieces).toEqual(all);
  });

  it('makes nothing on a spent budget and answers where it stood', () => {
    const budget = new StampBudget(0);
    expect(stampAlong(line, 100, 100, 4, () => undefined, budget)).toEqual({ stamps: 0, next: 4 });
  });

  it.each([
    ['NaN', Number.NaN],
    ['infinity', Infinity],
    ['a negative index', -3],
  ])('ends for a start of %s', (_what, from) => {
    const { next } = stampAlong(line, 100, 100, from, () => undefined);
    expect(next).toBe(line.length);
  });
});

describe('packPath', () => {
  const line = (n: number, step = 10) => Array.from({ length: n }, (_, i) => ({ x: i * step, y: 5, distance: i * step }));

  it('packs nothing for fewer than two points or no length', () => {
    const buffer = new Float32Array(128).fill(7);
    expect(packPath(line(1), buffer)).toBe(0);
    expect(buffer.every((v) => v === 0)).toBe(true);
    expect(packPath(line(5, 0), buffer)).toBe(0);
  });

  it('copies up to 32 points as they are', () => {
    const buffer = new Float32Array(128);
    expect(packPath(line(3), buffer)).toBe(3);
    expect([...buffer.slice(0, 12)]).toEqual([0, 5, 0, 0, 10, 5, 10, 0, 20, 5, 20, 0]);
  });

  it('samples a longer stroke at 32 even lengths, ends included', () => {
    const buffer = new Float32Array(128);
    expect(packPath(line(311, 1), buffer)).toBe(32);
    for (let k = 0; k < 32; k += 1) expect(buffer[k * 4 + 2]).toBeCloseTo((310 * k) / 31, 3);
    expect(buffer[31 * 4]).toBeCloseTo(310, 3);
  });
});

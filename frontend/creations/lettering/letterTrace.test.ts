import { describe, expect, it } from 'vitest';
import { strokePoints } from '../../testSupport/testStrokes';
import { cutTrace, glyphTrace, handTrace, traceAt, traceEach, traceSpacing } from './letterTrace';

describe('traces', () => {
  it('spaces the dots 3 px apart, or length / 520 on a long path, with the end included', () => {
    expect(traceSpacing(300)).toBe(3);
    expect(traceSpacing(5200)).toBe(10);
    const trace = handTrace(
      strokePoints(21, (i) => ({ x: i * 5, y: 0 })),
      1000,
    );
    expect(trace.length).toBeCloseTo(100);
    expect(trace.dots).toHaveLength(35);
    expect(trace.dots.at(-1)).toMatchObject({ x: 100, y: 0, s: expect.closeTo(100) });
    const long = handTrace(
      strokePoints(2001, (i) => ({ x: i * 5, y: 0 })),
      0,
    );
    expect(long.dots.length).toBeLessThanOrEqual(522);
  });

  it('times the hand dots on the stroke clock and carries their pressure', () => {
    const points = strokePoints(11, (i) => ({ x: i * 6, y: 0 })).map((p, i) => ({ ...p, pressure: i / 10 }));
    const trace = handTrace(points, 5000);
    const dot = trace.dots.find((d) => Math.abs(d.s - 30) < 1e-6)!;
    expect(dot.at).toBeCloseTo(5000 + 5 * 16);
    expect(dot.pressure).toBeCloseTo(0.5);
  });

  it('smooths the hand dots once but keeps its ends, and gives unit tangents with the normal turned from them', () => {
    const points = strokePoints(3, (i) => ({ x: i * 6, y: i === 1 ? 6 : 0 }));
    const trace = handTrace(points, 0);
    expect(trace.dots[0]).toMatchObject({ x: 0, y: 0 });
    expect(trace.dots.at(-1)).toMatchObject({ x: 12, y: 0 });
    const peak = Math.max(...trace.dots.map((d) => d.y));
    expect(peak).toBeLessThan(6);
    for (const d of trace.dots) {
      expect(Math.hypot(d.tx, d.ty)).toBeCloseTo(1);
      expect([d.nx, d.ny]).toEqual([-d.ty, d.tx]);
    }
  });

  it('lifts the pen at the start of every later glyph polyline and times the dots by their share of the length', () => {
    const trace = glyphTrace(
      [
        [
          { x: 0, y: 0 },
          { x: 30, y: 0 },
        ],
        [
          { x: 0, y: 10 },
          { x: 30, y: 10 },
        ],
      ],
      (f) => 100 + 800 * f,
    );
    expect(trace.length).toBeCloseTo(60);
    const lifts = trace.dots.filter((d) => d.lift);
    expect(lifts).toHaveLength(1);
    expect(lifts[0]).toMatchObject({ x: 0, y: 10, at: expect.closeTo(500) });
    expect(trace.dots[0]!.at).toBe(100);
    expect(trace.dots.at(-1)!.at).toBeCloseTo(900);
    expect(trace.dots.every((d) => d.pressure === 0.5)).toBe(true);
  });

  it('cuts a trace at a distance, finds the point at a distance and visits the first dot in every spacing', () => {
    const trace = glyphTrace(
      [
        [
          { x: 0, y: 0 },
          { x: 30, y: 0 },
        ],
      ],
      () => 0,
    );
    expect(cutTrace(trace, 10).dots.map((d) => d.x)).toEqual([0, 3, 6, 9]);
    expect(traceAt(trace, 10.5).x).toBeCloseTo(10.5);
    const seen: number[] = [];
    traceEach(trace, 7, (d, i) => seen.push(i * 100 + d.x));
    expect(seen).toEqual([0, 109, 215, 321, 430]);
  });
});

// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { TraceMemo } from '../TraceMemo';
import { testTrace } from '../../../testSupport/testInkContext';
import { tracePolylines } from '../inkDrawing';
import { sparseTrace } from './sparseTrace';

describe('sparseTrace', () => {
  const trace = testTrace([
    [
      { x: 0, y: 0 },
      { x: 100, y: 0 },
    ],
    [
      { x: 0, y: 20 },
      { x: 0, y: 80 },
    ],
    [{ x: 50, y: 50 }],
  ]);

  it('keeps every polyline with its ends and its dots at least the step apart', () => {
    const sparse = sparseTrace(new TraceMemo(), trace, 6);
    const before = tracePolylines(trace);
    const after = tracePolylines(sparse);
    expect(after).toHaveLength(before.length);
    after.forEach((line, p) => {
      expect(line[0]).toBe(before[p]![0]);
      expect(line[line.length - 1]).toBe(before[p]![before[p]!.length - 1]);
      for (let i = 1; i < line.length - 1; i += 1) expect(line[i]!.s - line[i - 1]!.s).toBeGreaterThanOrEqual(6);
    });
    expect(sparse.dots.length).toBeLessThan(trace.dots.length * 0.6);
    expect(sparse.length).toBe(trace.length);
  });

  it('keeps the dots of a tight curl', () => {
    const curl = testTrace([Array.from({ length: 30 }, (_, i) => ({ x: 8 * Math.cos(i / 4), y: 8 * Math.sin(i / 4) }))]);
    const sparse = sparseTrace(new TraceMemo(), curl, 6);
    // the last dot of the test trace has no tangent of its own
    for (let i = 1; i < sparse.dots.length - 1; i += 1) {
      const a = sparse.dots[i - 1]!;
      const b = sparse.dots[i]!;
      expect(a.tx * b.tx + a.ty * b.ty).toBeGreaterThan(Math.cos(0.5));
    }
  });

  it('answers the trace itself when its dots are already far enough apart', () => {
    expect(sparseTrace(new TraceMemo(), trace, 1)).toBe(trace);
  });
});

// @vitest-environment jsdom
import { Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { testInkContext, testTrace } from '../../testSupport/testInkContext';
import { colourPath, freshMarks, glowPath, hsl, inkHash, jaggedLine, offsetPath, path, ribbon, tracePolylines } from './inkDrawing';

interface Drawn {
  readonly action: string;
  readonly width: number | undefined;
  readonly color: number;
  readonly alpha: number;
  readonly points: number[][];
}

/** What a Graphics was told to draw, instruction by instruction. */
function drawn(g: Graphics): Drawn[] {
  return g.context.instructions.map((i) => {
    const data = i.data as unknown as { style: { width?: number; color: number; alpha: number }; path: { instructions: { action: string; data: number[] }[] } };
    return {
      action: i.action,
      width: data.style.width,
      color: data.style.color,
      alpha: data.style.alpha,
      points: data.path.instructions.flatMap((p, k, all): number[][] => {
        const shape = all.some((q) => q.action === 'circle' || q.action === 'poly');
        if (!shape && (p.action === 'moveTo' || p.action === 'lineTo')) return [p.data.slice(0, 2)];
        if (p.action === 'circle') return [p.data.slice(0, 3)];
        if (p.action === 'poly') {
          const flat = p.data[0] as unknown as number[];
          return Array.from({ length: flat.length / 2 }, (_, k) => [flat[2 * k]!, flat[2 * k + 1]!]);
        }
        return [];
      }),
    };
  });
}

/** The hash by its definition, in exact integer arithmetic. */
function referenceHash(seed: number, i: number, k: number): number {
  const m = 2n ** 32n;
  const mul = (a: bigint, b: bigint) => (a * b) % m;
  let x = (BigInt(seed) ^ mul(BigInt(i + 1), 2654435761n) ^ mul(BigInt(k + 7), 2246822507n)) % m;
  x = mul(x ^ (x >> 16n), 2146121005n);
  x = mul(x ^ (x >> 15n), 2221713035n);
  return Number(x ^ (x >> 16n)) / 2 ** 32;
}

const twoLines = testTrace([
  [
    { x: 0, y: 0 },
    { x: 30, y: 0 },
  ],
  [
    { x: 0, y: 20 },
    { x: 30, y: 20 },
  ],
]);
const tap = testTrace([[{ x: 5, y: 5 }]]);

describe('the inks drawing helpers', () => {
  it('hashes a seed, i and k as defined, stably and evenly from 0 to 1', () => {
    for (const [seed, i, k] of [
      [0, 0, 0],
      [12345, 3, 1],
      [4294967295, 519, 2],
      [2654435761, 77, 0],
    ] as const) {
      expect(inkHash(seed, i, k)).toBe(referenceHash(seed, i, k));
    }
    const values = Array.from({ length: 2000 }, (_, i) => inkHash(99, i, 0));
    expect(Math.min(...values)).toBeGreaterThanOrEqual(0);
    expect(Math.max(...values)).toBeLessThan(1);
    expect(values.reduce((a, b) => a + b, 0) / values.length).toBeCloseTo(0.5, 1);
    expect(inkHash(99, 5)).toBe(inkHash(99, 5, 0));
    expect(inkHash(99, 5, 1)).not.toBe(inkHash(99, 5, 0));
    expect(inkHash(100, 5)).not.toBe(inkHash(99, 5));
  });

  it('turns HSL into RGB by the standard rule', () => {
    expect(hsl(0, 1, 0.5)).toBe(0xff0000);
    expect(hsl(120, 1, 0.5)).toBe(0x00ff00);
    expect(hsl(-120, 1, 0.5)).toBe(0x0000ff);
    expect(hsl(480, 1, 0.5)).toBe(0x00ff00);
    expect(hsl(240, 1, 0.25)).toBe(0x000080);
    expect(hsl(60, 0.5, 0.5)).toBe(0xbfbf40);
    expect(hsl(200, 0, 1)).toBe(0xffffff);
  });

  it('draws a path polyline by polyline between lifts, and a polyline of one dot as a disc', () => {
    expect(tracePolylines(twoLines)).toHaveLength(2);
    const g = new Graphics();
    path(g, twoLines, 4, 0x123456, 0.5);
    const lines = drawn(g);
    expect(lines.map((l) => [l.action, l.width, l.color, l.alpha])).toEqual([
      ['stroke', 4, 0x123456, 0.5],
      ['stroke', 4, 0x123456, 0.5],
    ]);
    expect(lines[1]!.points[0]).toEqual([0, 20]);
    const dot = new Graphics();
    path(dot, tap, 4, 0x123456);
    expect(drawn(dot)).toMatchObject([{ action: 'fill', points: [[5, 5, 2]] }]);
  });

  it('glows with three paths ever narrower and brighter', () => {
    const g = new Graphics();
    glowPath(g, tap, 10, 0xffffff, 1, 2);
    expect(drawn(g).map((d) => [d.points[0]![2], d.alpha])).toEqual([
      [10, 0.07],
      [expect.closeTo(6), 0.11],
      [expect.closeTo(2.8), 0.18],
    ]);
  });

  it('colours a path in pieces of three dots by a function of the dot', () => {
    const g = new Graphics();
    colourPath(
      g,
      testTrace([
        [
          { x: 0, y: 0 },
          { x: 12, y: 0 },
        ],
      ]),
      2,
      (d) => d.x,
    );
    expect(drawn(g).map((d) => [d.color, d.points.length])).toEqual([
      [0, 3],
      [6, 3],
    ]);
  });

  it("moves an offset path along each dot's normal", () => {
    const g = new Graphics();
    offsetPath(
      g,
      testTrace([
        [
          { x: 0, y: 0 },
          { x: 12, y: 0 },
        ],
      ]),
      2,
      0,
      (d) => d.x / 6,
    );
    expect(drawn(g)[0]!.points).toEqual([
      [0, 0],
      [3, 0.5],
      [6, 1],
      [9, 1.5],
      [12, 2],
    ]);
  });

  it("lays a ribbon of quadrilaterals as wide as each end's dot, with round joints only when opaque", () => {
    const trace = testTrace([
      [
        { x: 0, y: 0 },
        { x: 9, y: 0 },
      ],
    ]);
    const g = new Graphics();
    ribbon(
      g,
      trace,
      (d) => 2 + d.x,
      (d) => d.x,
    );
    const opaque = drawn(g);
    expect(opaque.filter((d) => d.points.length === 4)).toHaveLength(3);
    expect(opaque.filter((d) => d.points.length === 1)).toHaveLength(3);
    const first = opaque[0]!;
    expect(first.color).toBe(3);
    expect(first.points).toEqual([
      [0, 1],
      [3, 2.5],
      [3, -2.5],
      [0, -1],
    ]);
    const faint = new Graphics();
    ribbon(
      faint,
      trace,
      () => 4,
      () => 0,
      0.5,
    );
    expect(drawn(faint).every((d) => d.points.length === 4)).toBe(true);
  });

  it('draws a jagged line in six pieces whose inner points move sideways by the hash', () => {
    const g = new Graphics();
    jaggedLine(g, 0, 0, 60, 0, 1, 0, 1, 5, (i) => (i % 2 === 0 ? 1 : 0));
    expect(drawn(g)[0]!.points).toEqual([
      [0, 0],
      [10, -5],
      [20, 5],
      [30, -5],
      [40, 5],
      [50, -5],
      [60, 0],
    ]);
    const three = new Graphics();
    jaggedLine(three, 0, 0, 30, 0, 1, 0, 1, 5, () => 0.5, 3);
    expect(drawn(three)[0]!.points).toHaveLength(4);
  });

  it('marks the dots younger than a duration with their age, and none under reduced motion', () => {
    const trace = testTrace(
      [
        [
          { x: 0, y: 0 },
          { x: 60, y: 0 },
        ],
      ],
      3,
      10,
    );
    const seen: number[] = [];
    freshMarks(testInkContext(trace, { now: 600 }), 6, 100, (dot, f) => seen.push(Math.round(f * 100)));
    expect(seen).toEqual([60, 0]);
    const none: number[] = [];
    freshMarks(testInkContext(trace, { now: 600, reduced: true }), 6, 100, (_d, f) => none.push(f));
    expect(none).toEqual([]);
  });
});

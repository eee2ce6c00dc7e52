import { describe, expect, it } from 'vitest';
import { bevelLine, curlLine, cutPieces, densify, flatten, isClosed, jagLine, simplify, smoothLine, squareLine, waveLine, type Pt } from './glyphShaping';

const corner: Pt[] = [
  { x: 0, y: 0 },
  { x: 0, y: 1 },
  { x: 1, y: 1 },
];
const square: Pt[] = [
  { x: 0, y: 0 },
  { x: 1, y: 0 },
  { x: 1, y: 1 },
  { x: 0, y: 1 },
  { x: 0, y: 0 },
];
const turnAt = (a: Pt, b: Pt, c: Pt) => Math.abs(Math.atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y)));
const sharpest = (line: readonly Pt[]) => Math.max(...line.slice(1, -1).map((p, i) => turnAt(line[i]!, p, line[i + 2]!)));

describe('the shaping steps', () => {
  it('smoothing cuts gentle bends, keeps open ends and corners, and with soft rounds the corners too', () => {
    const bend: Pt[] = [
      { x: 0, y: 0 },
      { x: 0.5, y: 0.2 },
      { x: 1, y: 0 },
    ];
    const smooth = smoothLine(bend, 1);
    expect(smooth[0]).toEqual(bend[0]);
    expect(smooth.at(-1)).toEqual(bend[2]);
    expect(smooth).not.toContainEqual(bend[1]);
    expect(smoothLine(corner, 2)).toContainEqual(corner[1]);
    const soft = smoothLine(corner, 2, true);
    expect(soft).not.toContainEqual(corner[1]);
    expect(sharpest(soft)).toBeLessThan(1);
  });

  it('a closed polyline stays closed through smoothing, flattening and bevelling', () => {
    expect(isClosed(square)).toBe(true);
    for (const shaped of [smoothLine(square, 3, true), flatten(smoothLine(square, 3, true), 0.05), bevelLine(square, 0.1)]) {
      expect(shaped[0]).toEqual(shaped.at(-1));
      expect(shaped.length).toBeGreaterThan(4);
    }
  });

  it('simplifies to the points that stand further out than the tolerance', () => {
    const line = densify(
      [
        { x: 0, y: 0 },
        { x: 1, y: 0.04 },
        { x: 2, y: 0 },
      ],
      0.05,
    );
    expect(simplify(line, 0.05)).toHaveLength(2);
    expect(simplify(line, 0.02)).toHaveLength(3);
  });

  it('squares a diagonal into a straight run and a 45-degree run on the grid', () => {
    const out = squareLine(
      [
        { x: 0, y: 1 },
        { x: 1, y: 0.5 },
      ],
      4,
      6,
    );
    for (let i = 1; i < out.length; i += 1) {
      const dx = Math.abs(out[i]!.x - out[i - 1]!.x);
      const dy = Math.abs(out[i]!.y - out[i - 1]!.y);
      expect(dx < 1e-9 || dy < 1e-9 || Math.abs(dx - dy) < 1e-9).toBe(true);
    }
    // rightward and mostly horizontal: the straight run first
    expect(out[1]!.y).toBeCloseTo(1);
    for (const p of out) {
      expect(p.x * 4).toBeCloseTo(Math.round(p.x * 4));
    }
  });

  it('bevels every inner corner by at most 45% of its segments', () => {
    const out = bevelLine(corner, 0.9);
    expect(out).toHaveLength(4);
    expect(out[1]).toEqual({ x: 0, y: expect.closeTo(0.55) });
    expect(out[2]).toEqual({ x: expect.closeTo(0.45), y: 1 });
  });

  it('zigzags the inner points to either side in turn, ends kept', () => {
    const out = jagLine(
      [
        { x: 0, y: 0 },
        { x: 1, y: 0 },
      ],
      0.03,
      0.25,
    );
    expect(out.map((p) => Math.round(p.y * 100))).toEqual([0, -3, 3, -3, 0]);
  });

  it('waves the line sideways by its amount', () => {
    const out = waveLine(
      [
        { x: 0, y: 0 },
        { x: 1, y: 0 },
      ],
      0.05,
      0.25,
      0,
    );
    expect(Math.max(...out.map((p) => Math.abs(p.y)))).toBeCloseTo(0.05, 2);
  });

  it('curls 14 points round each end, to opposite sides', () => {
    const out = curlLine(
      [
        { x: 0, y: 0.5 },
        { x: 1, y: 0.5 },
      ],
      0.1,
    );
    expect(out).toHaveLength(2 + 28);
    const before = out.slice(0, 14);
    const after = out.slice(-14);
    const side = (pts: Pt[]) => Math.sign(pts.reduce((sum, p) => sum + p.y - 0.5, 0));
    expect(side(before)).toBe(-side(after));
    expect(Math.max(...after.map((p) => Math.hypot(p.x - 1, p.y - 0.5)))).toBeLessThanOrEqual(0.2 + 1e-9);
  });

  it('cuts dashes of 0.75 to 1.25 times the length with the gap between', () => {
    const dashes = cutPieces(
      [
        { x: 0, y: 0 },
        { x: 3, y: 0 },
      ],
      0,
      0.4,
      0.1,
      7,
    );
    expect(dashes.length).toBeGreaterThan(4);
    for (const dash of dashes.slice(0, -1)) {
      const length = dash.at(-1)!.x - dash[0]!.x;
      expect(length).toBeGreaterThanOrEqual(0.3 - 1e-9);
      expect(length).toBeLessThanOrEqual(0.5 + 1e-9);
    }
    for (let i = 1; i < dashes.length; i += 1) expect(dashes[i]![0]!.x - dashes[i - 1]!.at(-1)!.x).toBeCloseTo(0.1);
  });
});

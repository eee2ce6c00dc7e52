// @vitest-environment jsdom
import { GraphicsContext } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { boxesMeet, mostBoxes } from './partBox';
import { partAttributes, partFloats, partVertices } from './partVertices';

const at = (name: keyof typeof partAttributes, vertices: Float32Array, v: number) => {
  const [offset, size] = partAttributes[name];
  return Array.from(vertices.slice(v * partFloats + offset, v * partFloats + offset + size));
};

describe('partVertices', () => {
  it('carries a traced shape triangle by triangle with its own colours, times the part alpha', () => {
    const context = new GraphicsContext().rect(0, 0, 4, 2).fill({ color: 0xff8000, alpha: 0.5 }).rect(10, 0, 4, 2).fill({ color: 0x0000ff, alpha: 1 });
    const { vertices, indices } = partVertices([{ shape: { kind: 'traced', context }, x: 5, y: 6, alpha: 0.5 }], 3);
    expect(vertices.length / partFloats).toBe(8);
    expect(indices.length).toBe(12);
    expect(at('aColor', vertices, 0)).toEqual([1, expect.closeTo(128 / 255, 6), 0, 0.25]);
    expect(at('aColor', vertices, 4)).toEqual([0, 0, 1, 0.5]);
    expect(at('aPlace', vertices, 7)).toEqual([5, 6]);
    expect(at('aLook', vertices, 7)[3]).toBe(3);
  });

  it('draws a ring or a cross as one quad and numbers the vertices of each part after the ones before', () => {
    const ring = { kind: 'ring', rx: 3, ry: 2, width: 0.8, colour: 0xffffff, alpha: 0.5 } as const;
    const cross = { kind: 'cross', size: 2, width: 0.7, colour: 0x000000, alpha: 1 } as const;
    const { vertices, indices } = partVertices(
      [
        { shape: ring, x: 0, y: 0 },
        { shape: cross, x: 0, y: 0 },
      ],
      0,
    );
    expect(Array.from(indices)).toEqual([0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7]);
    expect(
      at('aShape', vertices, 0)
        .slice(0, 3)
        .map((v) => +v.toFixed(3)),
    ).toEqual([3, 2, 0.8]);
    expect([at('aScale', vertices, 0)[3], at('aScale', vertices, 4)[3]]).toEqual([1, 2]);
  });

  it('shades plain circles, ellipses and round-capped straight lines anywhere as one quad each, and keeps the triangles of any other shape', () => {
    const circle = new GraphicsContext().circle(0, 0, 64).fill({ color: 0x336699, alpha: 0.5 });
    const line = { color: 0xffffff, width: 0.8, alpha: 0.45, cap: 'round' } as const;
    const quads = (...q: number[][]) => q;
    const cases = [
      // kind, offset, sizes, line width, red and alpha of each quad
      { context: circle, quads: quads([3, 0, 0, 64, 64, 0, 0x33 / 255, 0.5]) },
      { context: new GraphicsContext().ellipse(2, -3, 3, 2).fill({ color: 0xffffff, alpha: 1 }), quads: quads([3, 2, -3, 3, 2, 0, 1, 1]) },
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).stroke(line), quads: quads([4, 0, 0, 4, -1, 0.8, 1, 0.45]) },
      {
        context: new GraphicsContext().moveTo(-3, 1).lineTo(3, 1).moveTo(0, -2).lineTo(0, 4).stroke(line).circle(5, 5, 1).fill({ color: 0x000000, alpha: 0.9 }),
        quads: quads([4, -3, 1, 6, 0, 0.8, 1, 0.45], [4, 0, -2, 0, 6, 0.8, 1, 0.45], [3, 5, 5, 1, 1, 0, 0, 0.9]),
      },
      {
        context: new GraphicsContext()
          .moveTo(0, 0)
          .lineTo(4, -1)
          .stroke({ ...line, cap: 'butt' }),
        quads: undefined,
      },
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).lineTo(5, 5).stroke(line), quads: undefined },
      { context: new GraphicsContext().moveTo(0, 0).quadraticCurveTo(2, 2, 4, 0).stroke(line), quads: undefined },
      { context: new GraphicsContext().circle(0, 0, 3).fill(0xffffff).rect(0, 0, 1, 1).fill(0x000000), quads: undefined },
      { context: new GraphicsContext().circle(0, 0, 3).stroke({ color: 0xffffff, width: 1, cap: 'round' }), quads: undefined },
    ];
    for (const { context, quads: expected } of cases) {
      const { vertices, indices } = partVertices([{ shape: { kind: 'traced', context }, x: 0, y: 0 }], 0);
      if (!expected) {
        expect(vertices.length / partFloats).toBeGreaterThanOrEqual(4);
        expect(at('aScale', vertices, 0)[3]).toBe(0);
        continue;
      }
      expect(indices.length).toBe(6 * expected.length);
      const shaded = expected.map((_, q) => {
        const v = q * 4;
        return [
          at('aScale', vertices, v)[3]!,
          ...at('aOffset', vertices, v).slice(0, 2),
          ...at('aShape', vertices, v).slice(0, 3),
          at('aColor', vertices, v)[0]!,
          at('aColor', vertices, v)[3]!,
        ];
      });
      expect(shaded).toEqual(expected.map((q) => q.map((v) => expect.closeTo(v, 6))));
    }
  });

  it('bends a line quad of a part that bends: its start takes its share of the sway and its end the rest of its own', () => {
    const context = new GraphicsContext().moveTo(0, 10).lineTo(0, 0).stroke({ color: 0xffffff, width: 1, cap: 'round' });
    const bend = (_x: number, y: number) => 1 - y / 10;
    const { vertices } = partVertices([{ shape: { kind: 'traced', context }, x: 0, y: 0, bend, motion: { wave: { rate: 1, phase: 0 }, sway: { x: 2, y: 0 } } }], 0);
    expect(vertices.length / partFloats).toBe(4);
    expect(at('aSway', vertices, 0)).toEqual([0, 0]);
    expect(at('aOffset', vertices, 0)).toEqual([0, 10, 2, 0]);
  });

  it('reaches everywhere a part may move to: its drift, both ways of its sway and its largest scale', () => {
    const ring = { kind: 'ring', rx: 1, ry: 1, width: 1, colour: 0, alpha: 1 } as const;
    const { box } = partVertices([{ shape: ring, x: 100, y: 50, motion: { period: 2, drift: { x: 30, y: 0 }, sway: { x: 0, y: 4 }, scale0: 2, scale1: 14 } }], 0);
    expect(box).toMatchObject({ left: 100 - 17, top: 50 - 4 - 17, right: 130 + 17, bottom: 50 + 4 + 17 });
  });

  it('reaches a drift and a sway along one axis together, and a traced shape at every scale it shrinks to', () => {
    const ring = { kind: 'ring', rx: 1, ry: 1, width: 1, colour: 0, alpha: 1 } as const;
    const swaying = partVertices([{ shape: ring, x: 100, y: 50, motion: { period: 2, drift: { x: 30, y: 0 }, sway: { x: 5, y: 0 }, wave: { rate: 1, phase: 0 } } }], 0);
    expect(swaying.box).toMatchObject({ left: 100 - 5 - 2, right: 100 + 30 + 5 + 2 });
    // A shape away from its place draws nearer it as it shrinks to nothing.
    const context = new GraphicsContext().rect(10, 10, 4, 4).fill(0xffffff);
    const shrinking = partVertices([{ shape: { kind: 'traced', context }, x: 0, y: 0, motion: { period: 1, scale0: 1, scale1: -1 } }], 0);
    expect(shrinking.box).toMatchObject({ left: 0, top: 0, right: 14, bottom: 14 });
  });

  it('keeps a box round each stretch of parts, so that parts far apart leave the space between them out', () => {
    const dot = new GraphicsContext().circle(0, 0, 2).fill(0xffffff);
    // Two rows of dots with a gap between them.
    const parts = Array.from({ length: 40 }, (_, i) => ({ shape: { kind: 'traced' as const, context: dot }, x: i < 20 ? 10 + i * 2 : 160 + i * 2, y: 10 + (i % 3) }));
    const { box, boxes } = partVertices(parts, 0);
    expect(boxes.length).toBeGreaterThan(1);
    expect(boxes.length).toBeLessThanOrEqual(mostBoxes);
    for (const p of parts) expect(boxes.some((b) => boxesMeet(b, { left: p.x - 2, top: p.y - 2, right: p.x + 2, bottom: p.y + 2 }))).toBe(true);
    // The gap, inside the box round them all, is in none of them.
    const gap = { left: 100, top: 10, right: 110, bottom: 12 };
    expect(boxesMeet(box, gap)).toBe(true);
    expect(boxes.some((b) => boxesMeet(b, gap))).toBe(false);
  });
});

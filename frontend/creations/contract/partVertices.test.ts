// @vitest-environment jsdom
import { GraphicsContext } from 'pixi.js';
import { describe, expect, it } from 'vitest';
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
    const { vertices, indices } = partVertices([{ shape: ring, x: 0, y: 0 }, { shape: cross, x: 0, y: 0 }], 0);
    expect(Array.from(indices)).toEqual([0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7]);
    expect(at('aShape', vertices, 0).slice(0, 3).map((v) => +v.toFixed(3))).toEqual([3, 2, 0.8]);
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
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).stroke({ ...line, cap: 'butt' }), quads: undefined },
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
        return [at('aScale', vertices, v)[3]!, ...at('aOffset', vertices, v).slice(0, 2), ...at('aShape', vertices, v).slice(0, 3), at('aColor', vertices, v)[0]!, at('aColor', vertices, v)[3]!];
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
    expect(box).toEqual({ left: 100 - 17, top: 50 - 4 - 17, right: 130 + 17, bottom: 50 + 4 + 17 });
  });
});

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

  it('shades a plain centred circle or ellipse, or a round-capped line from the centre, as one quad, and keeps the triangles of any other shape or of one that bends', () => {
    const circle = new GraphicsContext().circle(0, 0, 64).fill({ color: 0x336699, alpha: 0.5 });
    const ellipse = new GraphicsContext().ellipse(0, 0, 3, 2).fill({ color: 0xffffff, alpha: 1 });
    const cases = [
      { context: circle, bend: false, quad: [64, 64, 0x33 / 255, 0.5], kind: 3 },
      { context: ellipse, bend: false, quad: [3, 2, 1, 1], kind: 3 },
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).stroke({ color: 0xffffff, width: 0.8, alpha: 0.45, cap: 'round' }), bend: false, quad: [4, -1, 1, 0.45], kind: 4, width: 0.8 },
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).stroke({ color: 0xffffff, width: 0.8, cap: 'butt' }), bend: false, quad: undefined },
      { context: new GraphicsContext().moveTo(0, 0).lineTo(4, -1).lineTo(5, 5).stroke({ color: 0xffffff, width: 0.8, cap: 'round' }), bend: false, quad: undefined },
      { context: ellipse, bend: true, quad: undefined },
      { context: new GraphicsContext().circle(1, 0, 3).fill(0xffffff), bend: false, quad: undefined },
      { context: new GraphicsContext().circle(0, 0, 3).fill(0xffffff).circle(0, 0, 1).fill(0x000000), bend: false, quad: undefined },
      { context: new GraphicsContext().circle(0, 0, 3).stroke({ color: 0xffffff, width: 1, cap: 'round' }), bend: false, quad: undefined },
    ];
    for (const { context, bend, quad, kind, width = 0 } of cases) {
      const { vertices, indices } = partVertices([{ shape: { kind: 'traced', context }, x: 0, y: 0, ...(bend ? { bend: () => 1 } : {}) }], 0);
      if (!quad) {
        expect(vertices.length / partFloats).toBeGreaterThanOrEqual(4);
        expect(at('aScale', vertices, 0)[3]).toBe(0);
        continue;
      }
      expect(indices.length).toBe(6);
      expect([...at('aShape', vertices, 0).slice(0, 2), at('aColor', vertices, 0)[0], at('aColor', vertices, 0)[3]]).toEqual(quad.map((v) => expect.closeTo(v, 6)));
      expect([at('aScale', vertices, 0)[3], at('aShape', vertices, 0)[2]]).toEqual([kind, expect.closeTo(width, 6)]);
    }
  });

  it('reaches everywhere a part may move to: its drift, both ways of its sway and its largest scale', () => {
    const ring = { kind: 'ring', rx: 1, ry: 1, width: 1, colour: 0, alpha: 1 } as const;
    const { box } = partVertices([{ shape: ring, x: 100, y: 50, motion: { period: 2, drift: { x: 30, y: 0 }, sway: { x: 0, y: 4 }, scale0: 2, scale1: 14 } }], 0);
    expect(box).toEqual({ left: 100 - 17, top: 50 - 4 - 17, right: 130 + 17, bottom: 50 + 4 + 17 });
  });
});

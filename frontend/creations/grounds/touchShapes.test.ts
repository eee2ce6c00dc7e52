// @vitest-environment jsdom
import { GraphicsContext, type Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { CrossTouch, QuadTouch, SegmentTouch, SteppedTouch } from './touchShapes';

/** Where a node's own point (x, y) lands in its parent, px. */
function at(node: Container, x: number, y: number): [number, number] {
  node.updateLocalTransform();
  const p = node.localTransform.apply({ x, y });
  return [p.x, p.y];
}

describe('touch shapes', () => {
  it.each([
    ['a square', [0, 0, 10, 0, 10, 10, 0, 10]],
    ['a sheared band', [3, 40, 9, 40, 30, 12, 24, 12]],
    ['a band traced the other way round', [24, 12, 30, 12, 9, 40, 3, 40]],
    ['a band squeezed to a triangle at one end', [5, 5, 5, 5, 20, 30, 2, 30]],
    ['a turned trapezoid', [100, 50, 120, 60, 110, 80, 95, 70]],
  ])('sets its two triangles on the corners of %s', (_name, corners) => {
    const quad = new QuadTouch(0xffffff);
    const [x1, y1, x2, y2, x3, y3, x4, y4] = corners as [number, number, number, number, number, number, number, number];
    quad.set(x1, y1, x2, y2, x3, y3, x4, y4, 0.3);
    const [first, second] = quad.node.children as [Container, Container];
    const expectAt = (node: Container, x: number, y: number, want: [number, number]) => {
      const [px, py] = at(node, x, y);
      expect(px).toBeCloseTo(want[0], 6);
      expect(py).toBeCloseTo(want[1], 6);
    };
    expectAt(first, 0, 0, [x1, y1]);
    expectAt(first, 1, 0, [x2, y2]);
    expectAt(first, 0, 1, [x3, y3]);
    expectAt(second, 0, 0, [x1, y1]);
    expectAt(second, 1, 0, [x3, y3]);
    expectAt(second, 0, 1, [x4, y4]);
    expect(quad.node.alpha).toBe(0.3);
    quad.node.destroy({ children: true });
  });

  it.each([
    [0, 0, 10, 0],
    [5, 5, 5, -7],
    [-3, 8, -12, -1],
  ])('lays a segment from (%d, %d) to (%d, %d) keeping its width', (x0, y0, x1, y1) => {
    const seg = new SegmentTouch(2, 0xffffff);
    seg.set(x0, y0, x1, y1, 0.5);
    const start = at(seg.node, 0, 0);
    const end = at(seg.node, 1, 0);
    expect(start[0]).toBeCloseTo(x0, 6);
    expect(start[1]).toBeCloseTo(y0, 6);
    expect(end[0]).toBeCloseTo(x1, 6);
    expect(end[1]).toBeCloseTo(y1, 6);
    // One px across stays one px: the line keeps the width it was traced with.
    const side = at(seg.node, 0, 1);
    expect(Math.hypot(side[0] - start[0], side[1] - start[1])).toBeCloseTo(1, 6);
    seg.node.destroy();
  });

  it('stretches a cross to its half-size along each bar only', () => {
    const cross = new CrossTouch(10, 20, 0.8);
    cross.set(3.5, 0.6);
    const [across, upright] = cross.node.children as [Container, Container];
    expect(across.getLocalBounds().width * across.scale.x).toBeCloseTo(7, 6);
    expect(across.getLocalBounds().height * across.scale.y).toBeCloseTo(0.8, 6);
    expect(upright.getLocalBounds().height * upright.scale.y).toBeCloseTo(7, 6);
    expect(upright.getLocalBounds().width * upright.scale.x).toBeCloseTo(0.8, 6);
    expect([cross.node.x, cross.node.y, cross.node.alpha]).toEqual([10, 20, 0.6]);
    cross.node.destroy({ children: true });
  });

  it('shows one step of a stepped shape at a time, clamped to its steps', () => {
    const steps = [0, 1, 2].map((i) => new GraphicsContext().circle(0, 0, 2 + i).stroke({ color: 0xffffff, width: 1 }));
    const touch = new SteppedTouch(steps);
    const shown = () => touch.node.children.map((c) => c.visible);
    touch.show(1, 0.5);
    expect(shown()).toEqual([false, true, false]);
    touch.show(7, 0.2);
    expect(shown()).toEqual([false, false, true]);
    touch.show(-1, 0.2);
    expect(shown()).toEqual([true, false, false]);
    expect(touch.node.alpha).toBe(0.2);
    touch.node.destroy({ children: true });
    for (const c of steps) c.destroy();
  });
});

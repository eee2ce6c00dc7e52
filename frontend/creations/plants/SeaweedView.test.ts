// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { graphicsCallsIn } from '../../testSupport/settledCost';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import { seaweedLayout } from './seaweedLayout';
import { SeaweedView } from './SeaweedView';

/** Where a frond's top bone's fill is among its shapes: seven bones, their fills first. */
const topFill = 6;

/** The grown fronds' containers, in layout order. */
const frondsOf = (view: SeaweedView): Container[] => (view.container.children[1] as Container).children as Container[];

/** The Part's spine x at the tip of a grown, dry frond at clock T. */
function tipX(f: ReturnType<typeof seaweedLayout>['fronds'][number], T: number): number {
  const U = f.height;
  const A = 4 + 0.11 * U;
  return f.x + f.lean + 0.07 * U * Math.sin(2.2 * Math.PI + f.phase) + 0.08 * U * Math.sin(0.5 * T + 0.0025 * f.x) + A * Math.sin(0.85 * T - 0.006 * f.x - 2.4 + 0.25 * f.phase);
}

describe('settled seaweed', () => {
  it.each([
    ['at rest', 12, true],
    ['swaying', 12, false],
    ['swaying later', 14.7, false],
  ] as const)('bends every frond onto its spine, its tip where the Part puts it (%s)', (_name, worldS, reduced) => {
    const stroke = testStroke('seaweed', testShapes.curve);
    const { fronds, phase } = seaweedLayout(stroke);
    const view = new SeaweedView(stroke);
    view.update(20_000, worldS - 0.1, reduced);
    const calls = graphicsCallsIn(() => view.update(20_016, worldS, reduced));
    if (!reduced) expect(calls).toBe(0);
    const T = worldS + phase;
    frondsOf(view).forEach((root, i) => {
      const f = fronds[i]!;
      // The top bone's fill (the fills come first, foot to tip) runs up its left edge to the tip, its third point.
      const fill = root.children[topFill] as Graphics;
      const outline = (fill.context.instructions[0]!.data as unknown as { path: { shapePath: { shapePrimitives: { shape: { points: number[] } }[] } } }).path.shapePath
        .shapePrimitives[0]!.shape.points;
      const tip = fill.toGlobal({ x: outline[4]!, y: outline[5]! });
      expect(tip.y).toBeCloseTo(f.y - f.height, 3);
      expect(tip.x).toBeCloseTo(reduced ? f.x + f.lean + 0.07 * f.height * Math.sin(2.2 * Math.PI + f.phase) : tipX(f, T), 3);
    });
    view.destroy();
  });

  it('moves its fronds between two frames half a second apart', () => {
    const view = new SeaweedView(testStroke('seaweed', testShapes.curve));
    view.update(20_000, 12, false);
    const before = frondsOf(view).map((r) => r.getBounds().minX);
    view.update(20_500, 12.5, false);
    const after = frondsOf(view).map((r) => r.getBounds().minX);
    const moved = before.filter((x, i) => Math.abs(x - after[i]!) > 0.5).length;
    expect(moved).toBeGreaterThan(0.5 * before.length);
    view.destroy();
  });
});

// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { graphicsCallsIn } from '../../testSupport/settledCost';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import { frondVertexFloats, type SeaweedMesh } from './seaweedMesh';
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

/** The swaying fronds' mesh records. */
function meshOf(view: SeaweedView): Float32Array {
  const mesh = (view as unknown as { swaying: SeaweedMesh }).swaying.mesh;
  return mesh.geometry.getAttribute('aPosition').buffer.data as Float32Array;
}

/** Where the mesh's shader places vertex k at clock T, as the shader does: on its bone, between its swayed joints. */
function placed(data: Float32Array, k: number, T: number): { x: number; y: number } {
  const [lx, ly, bone, rest, across, U, fx, fy, lean, phase] = data.subarray(k * frondVertexFloats, k * frondVertexFloats + 10) as unknown as number[];
  const A = 4 + 0.11 * U!;
  const spine = (r: number) =>
    fx! +
    lean! * r ** 1.4 +
    0.07 * U! * Math.sin(2.2 * Math.PI * r + phase!) * Math.min(1, 3 * r) +
    0.08 * U! * r ** 1.3 * Math.sin(0.5 * T + 0.0025 * fx!) +
    A * r ** 1.5 * Math.sin(0.85 * T - 0.006 * fx! - 2.4 * r + 0.25 * phase!);
  const r0 = (2 * bone!) / 14;
  const r1 = (2 * (bone! + 1)) / 14;
  const x0 = spine(r0);
  const y0 = fy! - U! * r0;
  const dx = spine(r1) - x0;
  const dy = fy! - U! * r1 - y0;
  const len = Math.hypot(dx, dy);
  const qx = lx! * across!;
  const qy = ly! * (len / rest!);
  const sin = dx / len;
  const cos = -dy / len;
  return { x: x0 + cos * qx - sin * qy, y: y0 + sin * qx + cos * qy };
}

/** The placed vertex of frond f's records nearest to (x, y), and how far it lies. */
function nearest(data: Float32Array, f: { x: number; y: number }, T: number, x: number, y: number): number {
  let best = Infinity;
  for (let k = 0; k < data.length / frondVertexFloats; k += 1) {
    if (Math.abs(data[k * frondVertexFloats + 6]! - f.x) > 1e-3 || Math.abs(data[k * frondVertexFloats + 7]! - f.y) > 1e-3) continue;
    const p = placed(data, k, T);
    best = Math.min(best, Math.hypot(p.x - x, p.y - y));
  }
  return best;
}

describe('settled seaweed', () => {
  it.each([
    ['swaying', 12],
    ['swaying later', 14.7],
  ] as const)('bends every frond of its mesh onto its spine, its tip where the Part puts it (%s)', (_name, worldS) => {
    const stroke = testStroke('seaweed', testShapes.curve);
    const { fronds, phase } = seaweedLayout(stroke);
    const view = new SeaweedView(stroke);
    view.update(20_000, worldS - 0.1, false);
    const calls = graphicsCallsIn(() => view.update(20_016, worldS, false));
    expect(calls).toBe(0);
    const data = meshOf(view);
    const T = worldS + phase;
    for (const f of fronds) expect(nearest(data, f, T, tipX(f, T), f.y - f.height)).toBeLessThan(1e-3);
    view.destroy();
  });

  it('moves the tips of its fronds between two frames half a second apart', () => {
    const stroke = testStroke('seaweed', testShapes.curve);
    const { fronds, phase } = seaweedLayout(stroke);
    const view = new SeaweedView(stroke);
    view.update(20_000, 12, false);
    const data = meshOf(view);
    const moved = fronds.filter((f) => nearest(data, f, 12.5 + phase, tipX(f, 12 + phase), f.y - f.height) > 0.5).length;
    expect(moved).toBeGreaterThan(0.5 * fronds.length);
    view.destroy();
  });

  it.each([['at rest', 12, true]] as const)('bends every frond onto its spine, its tip where the Part puts it (%s)', (_name, worldS, reduced) => {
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
});

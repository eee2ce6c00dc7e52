// @vitest-environment jsdom
import { AlphaFilter, buildContextBatches, Container, Graphics, type Buffer, type GraphicsContext } from 'pixi.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { VertexShaderRunner, type VertexOutputs } from '../../testSupport/VertexShaderRunner';
import { iceLayout } from './iceLayout';
import { icePartKind, iceSheenSteps } from './iceShader';
import { IceView } from './IceView';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { pathPartBatch } from './pathPartBatch';
import { pathRowTexels } from './pathTexture';
import { canvasLayer } from '../../testSupport/settledCost';

const curve = (count: number) => strokePoints(count, (i) => ({ x: 120 + i * 6, y: 200 + 30 * Math.sin(i / 6) }));
/** Elapsed stroke times, s, at which the batch and the view are compared: all settled, several past a glint's lap. */
const times = [3.5, 6, 9.75, 17.2, 40.125, 96.5, 250.25];
const identity = [1, 0, 0, 0, 1, 0, 0, 0, 1];

/** The view's own glint crosses and sheen discs, in the order it built them. */
function ownShapes(view: IceView): { glints: Graphics[]; sheen: Graphics[] } {
  const moving = view.container.children[1]!;
  const shapes = moving.children.filter((c): c is Graphics => c instanceof Graphics);
  const count = shapes.length - (iceSheenSteps - 1);
  return { glints: shapes.slice(0, count), sheen: shapes.slice(count) };
}

/** The corners of the triangles the renderer makes of a shape, round its place. */
function tracedCorners(context: GraphicsContext): [number, number][] {
  const geometryData = { vertices: [] as number[], uvs: [] as number[], indices: [] as number[] };
  buildContextBatches(context, { geometryData, batches: [] } as unknown as Parameters<typeof buildContextBatches>[1]);
  const corners: [number, number][] = [];
  for (let i = 0; i < geometryData.vertices.length; i += 2) corners.push([geometryData.vertices[i]!, geometryData.vertices[i + 1]!]);
  return corners;
}

/** Points in order of x, then y. */
const sorted = (points: readonly (readonly number[])[]) => [...points].sort((a, b) => a[0]! - b[0]! || a[1]! - b[1]!);

/** How far apart the shader's and the script's arithmetic may put one point, px: float32 at a few hundred px, a few laps on. */
const nearPx = 2e-3;

function expectNear(actual: readonly number[], expected: readonly number[], where: string): void {
  expect(actual.length, where).toBe(expected.length);
  actual.forEach((v, i) => expect(Math.abs(v - expected[i]!), `${where}: ${actual.join()} against ${expected.join()}`).toBeLessThan(nearPx));
}

/** A settled ice in a layer, its batch packed: the run's records and the path texture, as the shader reads them. */
function settledBatch(points = curve(40), reduced = false) {
  const layer = canvasLayer();
  const view = new IceView(testStroke('ice', points));
  layer.addChild(view.container);
  // The stroke began at 1000 ms on a world clock of ms / 1000: its time base on the batch's clock is 1 s.
  for (const t of [1000, 2000, 4000, 9000]) view.update(t, t / 1000, reduced);
  const batch = pathPartBatch(DrawingLayer.on(layer)!, icePartKind);
  batch.pack();
  const mesh = batch.meshes[0]!;
  const records = (mesh.geometry.getAttribute('aPath').buffer as Buffer).data as Float32Array;
  const texels = batch.paths.source.resource as Float32Array;
  return { layer, view, batch, mesh, records, texels, height: batch.paths.source.height };
}

describe('the settled ice’s glints and sheen in its layer’s batch', () => {
  let runner: VertexShaderRunner;
  beforeAll(async () => {
    runner = await VertexShaderRunner.open();
  });
  afterAll(async () => {
    await runner?.close();
  });

  /** Every vertex of every part at each elapsed time (s) of `times`, as the ice's shader places it. */
  async function shaderAt(records: Float32Array, texels: Float32Array, height: number): Promise<VertexOutputs[][]> {
    const draw = (elapsed: number) => ({
      vertex: icePartKind.vertex,
      fragment: icePartKind.fragment,
      cornerAttribute: 'aCorner',
      corners: [0, 0, 1, 0, 1, 1, 0, 1],
      cornerSize: 2,
      records: Array.from(records),
      stride: icePartKind.floats,
      attributes: icePartKind.attributes,
      // the stroke's time base is 1 s on the batch's clock
      uniforms: {
        uTime: 1 + elapsed,
        uProjectionMatrix: identity,
        uWorldTransformMatrix: identity,
        uTransformMatrix: identity,
        uColor: [1, 1, 1, 1],
        uWorldColorAlpha: [1, 1, 1, 1],
      },
      textures: { uPath: { width: pathRowTexels, height, texels: Array.from(texels) } },
      outputs: [
        ['vPos', 2],
        ['vTint', 4],
        ['vStyle', 4],
        ['vA', 4],
      ] as const,
    });
    return runner.run(times.map(draw));
  }

  it.each([
    ['in motion', false],
    ['under reduced motion', true],
  ] as const)('are placed, shaded and hidden %s where and when the view draws its own, at every time of the table', async (_name, reduced) => {
    const { layer, view, records, texels, height, batch } = settledBatch(curve(40), reduced);
    expect(view.batched).toBe(true);
    const glintCount = iceLayout(testStroke('ice', curve(40))).glints.length;
    expect(batch.parts).toBe(2 * glintCount + iceSheenSteps - 1);
    // The same ice under a filter draws its glints and sheen itself.
    const own = new IceView(testStroke('ice', curve(40)));
    const finished = new Container();
    finished.filters = [new AlphaFilter()];
    finished.addChild(own.container);
    canvasLayer().addChild(finished);
    const drawn = await shaderAt(records, texels, height);
    let shownGlints = 0;
    let hiddenGlints = 0;
    let shownSheen = 0;
    times.forEach((elapsed, t) => {
      own.update(1000 + elapsed * 1000, 1 + elapsed, reduced);
      expect(own.batched).toBe(false);
      const vertices = drawn[t]!;
      const instance = (i: number) => vertices.slice(4 * i, 4 * i + 4);
      const hidden = (i: number) => instance(i).every((v) => v.vTint!.every((x) => x === 0));
      const { glints, sheen } = ownShapes(own);
      expect(glints).toHaveLength(glintCount);
      glints.forEach((g, i) => {
        const where = `glint ${i} at ${elapsed} s`;
        const bars = [instance(2 * i), instance(2 * i + 1)];
        if (g.alpha === 0) {
          hiddenGlints += 1;
          expect(hidden(2 * i) && hidden(2 * i + 1), where).toBe(true);
          return;
        }
        shownGlints += 1;
        // Each bar's quad has the corners of the bar's triangles in the view's own cross.
        const corners = sorted(bars.flat().map((v) => v.vPos!));
        const traced = sorted(tracedCorners(g.context).map(([x, y]) => [x + g.x, y + g.y]));
        expectNear(corners.flat(), traced.flat(), where);
        for (const v of bars.flat()) {
          expect(v.vTint, where).toEqual([1, 1, 1, 1]);
          expect(v.vStyle![3], where).toBeCloseTo(g.alpha, 3);
        }
      });
      sheen.forEach((g, k) => {
        const where = `sheen disc ${k} at ${elapsed} s`;
        const disc = instance(2 * glintCount + k);
        if (g.alpha === 0) return void expect(hidden(2 * glintCount + k), where).toBe(true);
        shownSheen += 1;
        const radius = (g.scale.x * g.context.bounds.width) / 2;
        for (const v of disc) {
          expectNear(v.vA!.slice(0, 3), [g.x, g.y, radius], where);
          expect(v.vStyle![3], where).toBeCloseTo(g.alpha, 3);
        }
      });
    });
    // The table sees glints shown, and in motion glints hidden between twinkles and the sheen.
    expect(shownGlints).toBeGreaterThan(times.length);
    expect(hiddenGlints > 0).toBe(!reduced);
    expect(shownSheen > 0).toBe(!reduced);
    own.destroy();
    view.destroy();
    layer.destroy();
  });

  it('draws each glint as two quads of four vertices however long the ice, inside the box its run is cut by', async () => {
    for (const count of [40, 160]) {
      const { layer, batch, mesh, records, texels, height, view } = settledBatch(curve(count));
      const glints = iceLayout(testStroke('ice', curve(count))).glints.length;
      expect(batch.parts, `${count} points`).toBe(2 * glints + iceSheenSteps - 1);
      const geometry = mesh.geometry;
      expect((geometry.getAttribute('aCorner').buffer.data as Float32Array).length / 2).toBe(4);
      expect(geometry.indexBuffer.data.length).toBe(6);
      // Every corner of a shown glint lies in the run's box, and so does every sheen disc.
      const box = mesh.boundsArea!;
      for (const vertices of count === 40 ? await shaderAt(records, texels, height) : []) {
        vertices.forEach((v, i) => {
          if (v.vTint![3] === 0) return;
          const part = Math.floor(i / 4);
          const [x, y, reach] = part < 2 * glints ? [...v.vPos!, 0] : [v.vA![0]!, v.vA![1]!, v.vA![2]!];
          expect(x! - reach!).toBeGreaterThan(box.x - nearPx);
          expect(y! - reach!).toBeGreaterThan(box.y - nearPx);
          expect(x! + reach!).toBeLessThan(box.x + box.width + nearPx);
          expect(y! + reach!).toBeLessThan(box.y + box.height + nearPx);
        });
      }
      view.destroy();
      layer.destroy();
    }
  });
});

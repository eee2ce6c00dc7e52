// @vitest-environment jsdom
import { Container, Graphics, type Buffer } from 'pixi.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { strokePoints, testShapes, testStroke } from '../../testSupport/testStrokes';
import { VertexShaderRunner, type VertexOutputs } from '../../testSupport/VertexShaderRunner';
import { layerReaches } from '../drawing/partReach';
import { boxesMeet, grownSquare, type PartBox } from '../drawing/partBox';
import type { StrokePoint } from '../../model/Stroke';
import { moonwaterLayout, type MoonwaterLayout } from './moonwaterLayout';
import { moonwaterMostPulses, moonwaterPart, moonwaterPartKind, moonwaterPulseDiscs } from './moonwaterShader';
import { lightReach, MoonwaterView } from './MoonwaterView';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { pathPartBatch } from './pathPartBatch';
import { pathRowTexels } from './pathTexture';
import { canvasLayer } from '../../testSupport/settledCost';

const identity = [1, 0, 0, 0, 1, 0, 0, 0, 1];
/** How far the shader's float32 arithmetic and the script's may put one point apart, px. */
const nearPx = 2e-3;

/** A moonwater in a layer at elapsed stroke time `elapsed` (s), its batch packed: its reach and its run's records and path texture. */
function joined(view: MoonwaterView, layer: Container, elapsed: number) {
  // The stroke began at 1000 ms on a world clock of ms / 1000: its time base on the batch's clock is 1 s.
  view.update(1000 + elapsed * 1000, 1 + elapsed, false);
  const batch = pathPartBatch(DrawingLayer.on(layer)!, moonwaterPartKind);
  batch.pack();
  expect(batch.meshes).toHaveLength(1);
  const reach = [...layerReaches(DrawingLayer.on(layer)!)].find((r) => r.top === view.container)!;
  const mesh = batch.meshes[0]!;
  const rows = Math.ceil(batch.paths.texelsInUse / pathRowTexels);
  return {
    boxes: reach.boxes.map((b) => grownSquare(b, nearPx)),
    records: Array.from((mesh.geometry.getAttribute('aPath').buffer as Buffer).data as Float32Array),
    // The rows that hold paths.
    texels: Array.from((batch.paths.source.resource as Float32Array).subarray(0, rows * pathRowTexels * 4)),
    height: rows,
  };
}

/** Each light's own reach, by its part's place in the stroke's records after the ring or the pulses; none for those. */
function ownReaches(layout: MoonwaterLayout, settled: boolean): (PartBox | undefined)[] {
  const lights = [
    ...layout.glints.map((m) => lightReach(layout.samples, moonwaterPart.glint, m, settled)),
    ...layout.stars.map((m) => lightReach(layout.samples, moonwaterPart.star, m, settled)),
    ...layout.motes.map((m) => lightReach(layout.samples, moonwaterPart.mote, m, settled)),
  ];
  return [...Array<undefined>(layout.tap ? 1 : moonwaterMostPulses * moonwaterPulseDiscs), ...lights.map((b) => grownSquare(b, nearPx))];
}

/** Points on the outline of what a part draws, from its shader's outputs: its ellipse, disc or the bars of its cross. */
function outline(v: VertexOutputs): [number, number][] {
  const [x, y, a, b] = v.vA as [number, number, number, number];
  const kind = v.vKind![0]!;
  const round = (rx: number, ry: number) => Array.from({ length: 24 }, (_, k): [number, number] => [x + rx * Math.cos((k * Math.PI) / 12), y + ry * Math.sin((k * Math.PI) / 12)]);
  if (kind === moonwaterPart.ring) return round(a + 0.4, b + 0.4);
  if (kind === moonwaterPart.star) {
    const ends: [number, number][] = [];
    for (const sx of [-1, 1]) for (const sy of [-1, 1]) ends.push([x + sx * a, y + sy * 0.3], [x + sx * 0.3, y + sy * a]);
    return [...ends, ...round(0.7, 0.7)];
  }
  return round(a, a);
}

describe('settled moonwater’s parts in its layer’s batch', () => {
  let runner: VertexShaderRunner;
  beforeAll(async () => {
    runner = await VertexShaderRunner.open();
  });
  afterAll(async () => {
    await runner?.close();
  });

  /** Every vertex of every part at each elapsed time (s), as the moonwater's shader places it. */
  function shaderAt(run: ReturnType<typeof joined>, times: readonly number[], records = times.map(() => run.records)): Promise<VertexOutputs[][]> {
    return runner.run(
      times.map((elapsed, t) => ({
        vertex: moonwaterPartKind.vertex,
        fragment: moonwaterPartKind.fragment,
        cornerAttribute: 'aCorner',
        corners: [0, 0, 1, 0, 1, 1, 0, 1],
        cornerSize: 2,
        records: records[t]!,
        stride: moonwaterPartKind.floats,
        attributes: moonwaterPartKind.attributes,
        uniforms: {
          uTime: 1 + elapsed,
          uProjectionMatrix: identity,
          uWorldTransformMatrix: identity,
          uTransformMatrix: identity,
          uColor: [1, 1, 1, 1],
          uWorldColorAlpha: [1, 1, 1, 1],
        },
        textures: { uPath: { width: pathRowTexels, height: run.height, texels: run.texels } },
        outputs: [
          ['vTint', 4],
          ['vA', 4],
          ['vKind', 1],
        ] as const,
      })),
    );
  }

  /**
   * Checks that every shown part lies within its stroke's boxes at every time,
   * and each light within its own reach (`own`, by part); answers the parts seen of each kind.
   */
  async function expectInside(run: ReturnType<typeof joined>, own: readonly (PartBox | undefined)[], times: readonly number[], what: string, records?: number[][]) {
    const seen = [0, 0, 0, 0, 0];
    const drawn = await shaderAt(run, times, records);
    drawn.forEach((vertices, t) => {
      for (let i = 0; i < vertices.length; i += 4) {
        const v = vertices[i]!;
        if (v.vTint!.every((x) => x === 0)) continue;
        seen[v.vKind![0]!]! += 1;
        const reach = own[i / 4];
        for (const [x, y] of outline(v)) {
          const point: PartBox = { left: x, top: y, right: x, bottom: y };
          const inStroke = run.boxes.some((b) => boxesMeet(point, b));
          const inOwn = !reach || boxesMeet(point, reach);
          if (inStroke && inOwn) continue;
          const where = `${what}: part ${i / 4}, of kind ${v.vKind![0]} (${v.vA!.map((n) => n.toFixed(2)).join(', ')}), reaches ${x.toFixed(2)}, ${y.toFixed(2)} at ${times[t]} s`;
          expect(inStroke, `${where}, outside its stroke's boxes`).toBe(true);
          expect(inOwn, `${where}, outside its own reach`).toBe(true);
        }
      }
    });
    return seen;
  }

  /**
   * The records with every glint's and mote's phase set so that at `elapsed`
   * (s) it is at fraction `f` of its period: each goes through every fraction
   * over time, a mote rising all the way at the end, a glint drifting furthest.
   */
  const atFraction = (records: readonly number[], elapsed: number, f: number) => {
    const out = [...records];
    const floats = moonwaterPartKind.floats;
    for (let o = 0; o < out.length; o += floats) {
      const kind = out[o + 6];
      if (kind !== moonwaterPart.glint && kind !== moonwaterPart.mote) continue;
      const period = out[o + 12]!;
      if (period > 0) out[o + 13] = (((f - elapsed / period) % 1) + 1) % 1;
    }
    return out;
  };

  it.each([
    ['a curve', testShapes.curve],
    ['a tap', testShapes.tap],
    // Round every way: up, down and back.
    ['a loop', strokePoints(60, (i) => ({ x: 300 + 80 * Math.cos(i / 9), y: 300 + 80 * Math.sin(i / 9) }))],
  ] as [string, StrokePoint[]][])('stay within the boxes that say where they reach, risen motes and drifting glints too, growing and settled, on %s', async (name, points) => {
    const stroke = testStroke('moonwater', points);
    const layout = moonwaterLayout(stroke);
    const layer = canvasLayer();
    const view = new MoonwaterView(stroke);
    layer.addChild(view.container);
    // While its water still grows, a glint waits at the head, short of its place.
    const growing = joined(view, layer, 0.05);
    expect(view.isSettled).toBe(false);
    const settlesAt = layout.settlesAt / 1000;
    const early = Array.from({ length: 7 }, (_, k) => 0.04 + (k / 6) * (settlesAt - 0.04));
    await expectInside(growing, ownReaches(layout, false), early, `${name}, growing`);
    const fractions = [0.02, 0.35, 0.7, 0.9, 0.98, 0.995];
    await expectInside(
      growing,
      ownReaches(layout, false),
      fractions.map(() => 0.4),
      `${name}, growing`,
      fractions.map((f) => atFraction(growing.records, 0.4, f)),
    );
    const settled = joined(view, layer, 6);
    expect(view.isSettled).toBe(true);
    const times = Array.from({ length: 7 }, (_, k) => 2 + k * 0.61);
    const seen = await expectInside(settled, ownReaches(layout, true), times, `${name}, settled`);
    const rising = await expectInside(
      settled,
      ownReaches(layout, true),
      fractions.map(() => 4),
      `${name}, settled`,
      fractions.map((f) => atFraction(settled.records, 4, f)),
    );
    // Every kind was seen, and every glint and mote at every fraction of its period.
    expect(seen[moonwaterPart.glint]).toBeGreaterThan(layout.glints.length);
    expect(seen[moonwaterPart.star]).toBeGreaterThan(layout.stars.length);
    expect(seen[moonwaterPart.mote]).toBeGreaterThan(layout.motes.length);
    expect(rising[moonwaterPart.glint]).toBe(fractions.length * layout.glints.length);
    expect(rising[moonwaterPart.mote]).toBe(fractions.length * layout.motes.length);
    expect(seen[layout.tap ? moonwaterPart.ring : moonwaterPart.pulse]).toBeGreaterThan(0);
    view.destroy();
    layer.destroy();
  });
});

describe('settled moonwater’s parts and what is painted after them', () => {
  /** A moonwater from (100, 200) to (400, 200), then a picture of a bar 300 px long across at `y`: the order drawn. */
  function orderWithBarAt(y: number): string[] {
    const host = canvasLayer();
    const view = new MoonwaterView(
      testStroke(
        'moonwater',
        strokePoints(40, (i) => ({ x: 100 + i * 7.7, y: 200 })),
      ),
    );
    host.addChild(view.container);
    view.update(7000, 6, false);
    const later = new Container();
    const held = later.addChild(new Container());
    held.addChild(new Graphics().rect(100, y, 300, 4).fill(0x336699));
    held.cacheAsTexture({ resolution: 1 });
    host.addChild(later);
    const batch = pathPartBatch(DrawingLayer.on(host)!, moonwaterPartKind);
    batch.pack();
    const order = host.children
      .filter((c) => c === view.container || c === later || batch.meshes.includes(c as never))
      .map((c) => (c === view.container ? 'stroke' : c === later ? 'later' : 'parts'));
    view.destroy();
    host.destroy();
    return order;
  }

  it('pass over a picture painted after them below the water, out of their reach, in the same run', () => {
    const radius = Math.max(
      ...moonwaterLayout(
        testStroke(
          'moonwater',
          strokePoints(40, (i) => ({ x: 100 + i * 7.7, y: 200 })),
        ),
      ).samples.map((s) => s.radius),
    );
    // Within 48 px of the water's edge, where every light was once taken to reach, but below all of them.
    expect(orderWithBarAt(200 + radius + 24)).toEqual(['stroke', 'later', 'parts']);
  });

  it('end their run before a picture painted after them above the water, where the motes rise', () => {
    expect(orderWithBarAt(172)).toEqual(['stroke', 'parts', 'later']);
  });
});

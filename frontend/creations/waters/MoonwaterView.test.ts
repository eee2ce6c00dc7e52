// @vitest-environment jsdom
import { Container, Graphics, buildContextBatches } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { viewAnimates, viewRests } from '../contract/frameHints';
import type { Stroke } from '../../model/Stroke';
import { strokePoints } from '../../testSupport/testStrokes';
import { moonwaterLayout } from './moonwaterLayout';
import { MoonwaterView } from './MoonwaterView';
import { canvasLayer, runLayerClock } from '../../testSupport/settledCost';

const moonwater: Stroke = {
  id: 1,
  material: 'moonwater',
  author: 'local',
  serial: 1,
  recipe: 1,
  seed: 31,
  startedAt: 1000,
  points: strokePoints(40, (i) => ({ x: 100 + i * 8, y: 200 + 20 * Math.sin(i / 5) })),
};

/** The alpha the body is drawn at: every alpha from the view's container down to it. */
function bodyAlpha(view: MoonwaterView): number {
  let alpha = 1;
  let node: Container | undefined = view.container;
  while (node && !(node instanceof Graphics)) {
    alpha *= node.alpha;
    node = node.children[0];
  }
  return alpha;
}

/** A world clock 2.5 s ahead of the stroke's, as a stroke painted after the world began has. */
const worldAt = (strokeMs: number) => (strokeMs + 2500) / 1000;

/** A view settled on a layer whose clock the canvas runs, updated every frame up to 9 s into its stroke. */
function settledAlone(reduced = false) {
  const layer = canvasLayer();
  const view = new MoonwaterView(moonwater);
  layer.addChild(view.container);
  for (let t = 1000; t <= 10000; t += 16) {
    runLayerClock(layer, worldAt(t));
    view.update(t, worldAt(t), reduced);
  }
  return { layer, view };
}

describe('settled moonwater', () => {
  it('breathes on its layer’s clock with no update as an updated view does, in the layer’s own pass', () => {
    const { layer, view } = settledAlone();
    expect(viewAnimates(view)).toBe(true);
    const alphas: number[] = [];
    for (const t of [10016, 10500, 11333, 13250, 17000]) {
      runLayerClock(layer, worldAt(t));
      // The layer's render group runs it before placing its children, so it shows in the same frame.
      layer.renderGroup!.runOnRender(undefined as never);
      const updated = new MoonwaterView(moonwater);
      updated.update(t, worldAt(t), false);
      expect(bodyAlpha(view), `at ${t} ms`).toBeCloseTo(bodyAlpha(updated), 9);
      alphas.push(bodyAlpha(view));
      updated.destroy();
    }
    expect(Math.max(...alphas) - Math.min(...alphas)).toBeGreaterThan(0.05);
    view.destroy();
  });

  it('under reduced motion rests, whole, as the clock runs on', () => {
    const { layer, view } = settledAlone(true);
    expect(viewRests(view)).toBe(true);
    runLayerClock(layer, worldAt(13250));
    layer.renderGroup!.runOnRender(undefined as never);
    expect(bodyAlpha(view)).toBe(1);
    view.destroy();
  });
});

/** How many of the shape's triangles cover (x, y), in its own px. */
function coverings(shape: Graphics, x: number, y: number): number {
  const gpu = { geometryData: { vertices: [] as number[], uvs: [] as number[], indices: [] as number[] }, batches: [] } as unknown as Parameters<typeof buildContextBatches>[1];
  buildContextBatches(shape.context, gpu);
  const { vertices: v, indices } = gpu.geometryData;
  let count = 0;
  for (let i = 0; i < indices.length; i += 3) {
    const [a, b, c] = [indices[i]! * 2, indices[i + 1]! * 2, indices[i + 2]! * 2];
    const side = (p: number, q: number) => (x - v[q]!) * (v[p + 1]! - v[q + 1]!) - (v[p]! - v[q]!) * (y - v[q + 1]!);
    const d = [side(a, b), side(b, c), side(c, a)];
    if (!(d.some((s) => s < 0) && d.some((s) => s > 0))) count += 1;
  }
  return count;
}

describe('moonwater drawn by its own view', () => {
  it('shows its moon glints as crescents: the disc but for the cut disc beside it', () => {
    const view = new MoonwaterView(moonwater);
    view.update(4000, 3, true);
    const shapes: Graphics[] = [];
    const collect = (node: Container) => {
      if (node instanceof Graphics) shapes.push(node);
      node.children.forEach(collect);
    };
    collect(view.container);
    // the shown shapes of the glints' colour bigger than a mote
    const crescents = shapes.filter(
      (c) => c.visible && c.alpha > 0 && (c.context.instructions[0]?.data.style as { color?: number } | undefined)?.color === 0xf4f2ff && c.getLocalBounds().width > 3,
    );
    const glints = moonwaterLayout(moonwater).glints;
    expect(crescents.map((c) => c.getLocalBounds().width)).toEqual(glints.map((m) => expect.closeTo(1.37 * m.size, 0)));
    // In units of the glint's size: the cut disc, of radius 0.93 at 0.32 to the right, meets the disc at x 0.37.
    const places = [
      [-0.8, 0, 1],
      [0, -0.97, 1],
      [0.1, 0, 0],
      [0.6, 0, 0],
      [0.9, 0.1, 0],
      [1.1, 0, 0],
      [-1.1, 0, 0],
    ] as const;
    for (const [shape, m] of crescents.map((c, i) => [c, glints[i]!] as const)) {
      for (const [x, y, inside] of places) expect(coverings(shape, x * m.size, y * m.size), `at ${x}, ${y}`).toBe(inside);
    }
    view.destroy();
  });
});

// @vitest-environment jsdom
import type { Application } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Inscriptions } from '../creations/contract/Lettering';
import type { Scene } from '../model/Scene';
import { WorldDocument } from '../model/WorldDocument';
import { worldIds, type WorldId } from '../model/worldIds';
import { Navigation } from '../scenery/Navigation';
import type { MaterialRegistry } from './buildMaterialRegistry';
import { CanvasStage } from './CanvasStage';
import { copyPlacement, screenPlacement, type StagePlacement } from './StagePlacement';

const flatSky: Scene = { seed: 1, sky: { base: '#ffffff' }, items: [] };
const scenes = Object.fromEntries(worldIds.map((id) => [id, flatSky])) as Record<WorldId, Scene>;

/** A stage over a fake renderer whose screen and resizes are recorded; the window's size is `size`. */
function stageOver(doc: WorldDocument, placement: (size: { width: number; height: number }) => StagePlacement, zoom = 1) {
  const size = { width: 1200, height: 700 };
  const resized: [number, number][] = [];
  const screen = { width: 0, height: 0 };
  const stage = new CanvasStage(
    { document: doc, navigation: new Navigation(0), inscriptions: {} as Inscriptions, registry: { entries: {} } as unknown as MaterialRegistry, zoom: () => zoom, scenes },
    placement(size),
  );
  stage.app = {
    screen,
    renderer: {
      resolution: 1,
      resize: (w: number, h: number) => {
        resized.push([w, h]);
        screen.width = w;
        screen.height = h;
      },
    },
  } as unknown as Application;
  stage.ready = true;
  return { stage, size, resized };
}

/** A host element whose client size is the window's. */
const windowPlacement = (size: { width: number; height: number }) => {
  const host = document.createElement('div');
  Object.defineProperty(host, 'clientWidth', { get: () => size.width });
  Object.defineProperty(host, 'clientHeight', { get: () => size.height });
  return screenPlacement(host);
};

function paintOne(doc: WorldDocument): void {
  doc.begin({ material: 'river', x: 10, y: 10, pressure: 0.5, startedAt: 0, seed: 1 });
  doc.append(60, 10, 0.5, 20);
  doc.end();
}

describe('CanvasStage resize', () => {
  it('lets an empty world follow the window, and only rescales once it has a stroke', () => {
    const doc = new WorldDocument(800, 600);
    const { stage, size, resized } = stageOver(doc, windowPlacement);
    stage.resize();
    expect([doc.width, doc.height, stage.world.scale.x]).toEqual([1200, 700, 1]);
    expect(resized).toEqual([[1200, 700]]);
    size.width = 1000;
    size.height = 500;
    stage.resize();
    expect([doc.width, doc.height]).toEqual([1000, 500]);
    stage.resize();
    expect(resized).toEqual([
      [1200, 700],
      [1000, 500],
    ]);

    paintOne(doc);
    size.width = 500;
    size.height = 400;
    stage.resize();
    expect([doc.width, doc.height]).toEqual([1000, 500]);
    // The whole world stays in sight: the smaller of the two ratios.
    expect(stage.world.scale.x).toBeCloseTo(0.5, 10);
    // Centred on the stage.
    expect(stage.world.position.x).toBeCloseTo(0, 6);
    expect(stage.world.position.y).toBeCloseTo((400 - 500 * 0.5) / 2, 6);
  });

  it.each([
    ['a stroke under way', (doc: WorldDocument) => void doc.begin({ material: 'river', x: 1, y: 1, pressure: 0.5, startedAt: 0, seed: 1 })],
    [
      'an undone stroke in the history',
      (doc: WorldDocument) => {
        paintOne(doc);
        doc.undo();
      },
    ],
    [
      'strokes restored from a checkpoint',
      (doc: WorldDocument) => {
        const painted = new WorldDocument(800, 600);
        paintOne(painted);
        expect(doc.restore(JSON.parse(JSON.stringify(painted.export())), 0)).toBe(true);
        expect(doc.hasStrokeHistory).toBe(false);
      },
    ],
  ])('keeps the world size with %s', (_name, prepare) => {
    const doc = new WorldDocument(800, 600);
    prepare(doc);
    const { stage } = stageOver(doc, windowPlacement);
    stage.resize();
    expect([doc.width, doc.height]).toEqual([800, 600]);
    expect(stage.world.scale.x).toBeCloseTo(Math.min(1200 / 800, 700 / 600), 10);
  });

  it('scales by the zoom, and an output copy never sizes the world', () => {
    const doc = new WorldDocument(800, 600);
    const { stage } = stageOver(doc, () => copyPlacement(1600, 1200), 1.5);
    stage.resize();
    expect([doc.width, doc.height]).toEqual([800, 600]);
    expect(stage.world.scale.x).toBeCloseTo(2 * 1.5, 10);
  });

  it('does nothing before the renderer has started', () => {
    const doc = new WorldDocument(800, 600);
    const { stage, resized } = stageOver(doc, windowPlacement);
    stage.ready = false;
    stage.resize();
    expect([doc.width, doc.height, resized.length]).toEqual([800, 600, 0]);
  });
});

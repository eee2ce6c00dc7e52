// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { AlphaFilter, type Container, type Graphics } from 'pixi.js';
import { InterimView } from '../canvas/InterimView';
import { ColourView } from '../creations/brushes/ColourView';
import { EffectStrokeView } from '../creations/brushes/EffectStrokeView';
import { SoundStrokeView } from '../creations/brushes/SoundStrokeView';
import { setSoundStart } from '../sound/soundStart';
import { strokePhrase } from '../sound/strokePhrase';
import { animalViews } from '../creations/animals/animalViews';
import { fireViews } from '../creations/fire/fireViews';
import { lightViews } from '../creations/lights/lightViews';
import { mineralViews } from '../creations/minerals/mineralViews';
import { plantViews } from '../creations/plants/plantViews';
import { groundViews } from '../creations/grounds/groundViews';
import { treeViews } from '../creations/trees/treeViews';
import { movingWaterViews } from '../creations/waters/movingWaterViews';
import { waterBodyViews } from '../creations/waters/waterBodyViews';
import { windViews } from '../creations/wind/windViews';
import { materialIds, type MaterialId } from '../model/materialIds';
import type { ViewFactory } from '../creations/contract/CreationView';
import { straightPoints, testStroke } from '../testSupport/testStroke';
import { composeCreations, viewTables } from './composeCreations';

const waters = Object.keys(waterBodyViews) as (keyof typeof waterBodyViews)[];
/** The kinds of every family but the water bodies and brushes, with the factory of each. */
const families = [fireViews, windViews, movingWaterViews, plantViews, animalViews, groundViews, treeViews, lightViews, mineralViews].flatMap((table) => Object.entries(table) as [MaterialId, ViewFactory][]);

describe('composing the creation families', () => {
  it('serves every material with a view of its own and reports none missing', () => {
    const reports: string[] = [];
    const creations = composeCreations((text) => reports.push(text));
    expect(Object.keys(creations.registry).sort()).toEqual([...materialIds].sort());
    const served = new Set(viewTables.flatMap((table) => Object.keys(table)));
    expect(materialIds.filter((id) => !served.has(id))).toEqual([]);
    expect(reports).toEqual([]);
  });

  it('reports once the materials a missing family leaves without a view, and paints them with the interim view', () => {
    const reports: string[] = [];
    const { registry } = composeCreations((text) => reports.push(text), viewTables.filter((table) => table !== lightViews));
    expect(reports).toHaveLength(1);
    const listed = reports[0]!.slice(reports[0]!.indexOf(':') + 1).split(',').map((id) => id.trim());
    expect(listed.sort()).toEqual(Object.keys(lightViews).sort());
    expect(registry.torch.view(testStroke('torch', straightPoints(3)))).toBeInstanceOf(InterimView);
    expect(registry.river.view(testStroke('river', straightPoints(3)))).not.toBeInstanceOf(InterimView);
  });

  it('refuses a family table that serves a material twice', () => {
    expect(() => composeCreations(() => undefined, [...viewTables, ...viewTables])).toThrow(/Two view tables serve/);
  });

  it.each(waters)('serves %s with its own view, not the interim one', (kind) => {
    const { registry } = composeCreations(() => undefined);
    const view = registry[kind].view(testStroke(kind, straightPoints(8)));
    const own = waterBodyViews[kind](testStroke(kind, straightPoints(8)));
    view.update(2000, 2, false);
    expect(view).not.toBeInstanceOf(InterimView);
    expect(view.constructor).toBe(own.constructor);
    view.destroy();
    own.destroy();
  });

  it.each(families)('serves %s with its own view, never the interim line', (kind, factory) => {
    const { registry } = composeCreations(() => undefined);
    const stroke = testStroke(kind, straightPoints(8));
    const view = registry[kind].view(stroke);
    const own = factory(stroke);
    expect(view).not.toBeInstanceOf(InterimView);
    expect(view.constructor).toBe(own.constructor);
    view.destroy();
    own.destroy();
  });

  it('serves the colour brush with its white line, never copied for size', () => {
    const { registry } = composeCreations(() => undefined);
    expect(registry.colour.view(testStroke('colour', straightPoints(3), { size: 3 }))).toBeInstanceOf(ColourView);
  });

  it.each<[MaterialId, number, boolean, typeof EffectStrokeView | typeof SoundStrokeView | typeof ColourView]>([
    ['colour', 1, true, ColourView],
    ['fx-aurora', 3, true, EffectStrokeView],
    ['fx-lightning', 3, true, EffectStrokeView],
    ['fx-glow', 1, false, EffectStrokeView],
    ['fx-pixelate', 1, false, EffectStrokeView],
    ['sound-bells', 3, false, SoundStrokeView],
    ['sound-kick-short', 3, false, SoundStrokeView],
  ])('serves %s at size 2 and opacity 0.5 as %i copies, faded %s, of its own view', (material, copies, faded, own) => {
    const { registry } = composeCreations(() => undefined);
    const view = registry[material].view(testStroke(material, straightPoints(6), { size: 2, opacity: 0.5 }));
    view.update(2000, 2, false);
    const filters = (view.container.filters ?? []) as AlphaFilter[];
    expect(filters.length === 1 && filters[0] instanceof AlphaFilter).toBe(faded);
    const sized = faded ? (view.container.children[0] as Container) : view.container;
    const shown = copies === 1 ? [faded ? sized : view] : sized.children;
    expect(shown).toHaveLength(copies);
    if (copies === 1 && !faded) expect(view).toBeInstanceOf(own);
    view.destroy();
  });

  it('flashes the copies of a sound stroke together, at the onsets of the phrase heard', () => {
    const { registry } = composeCreations(() => undefined);
    const points = straightPoints(12, 20, 60);
    const stroke = testStroke('sound-rhythm', points, { size: 2, startedAt: 1000 });
    setSoundStart(stroke, 5000);
    const view = registry['sound-rhythm'].view(stroke);
    const lanes = view.container.children.map((c) => c.children[1] as Graphics);
    const cores = (g: Graphics) =>
      g.context.instructions.filter((i) => (i.data.style as { color: number }).color === 0xfffaf0).map((i) => (i.data.style as { alpha: number }).alpha);
    const { notes } = strokePhrase(stroke);
    expect(notes.length).toBeGreaterThan(1);
    for (const note of notes) {
      view.update(5000 + note.offset * 1000 + 30, 0, false);
      const flashes = lanes.map(cores);
      expect(flashes[0]!.length).toBeGreaterThan(0);
      expect(flashes[0]![0]).toBeGreaterThan(0.5);
      for (const flash of flashes) expect(flash).toEqual(flashes[0]);
    }
    view.destroy();
  });
});

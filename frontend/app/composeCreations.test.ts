// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { InterimView } from '../canvas/InterimView';
import { ColourView } from '../creations/brushes/ColourView';
import { animalViews } from '../creations/animals/animalViews';
import { fireViews } from '../creations/fire/fireViews';
import { plantViews } from '../creations/plants/plantViews';
import { movingWaterViews } from '../creations/waters/movingWaterViews';
import { waterBodyViews } from '../creations/waters/waterBodyViews';
import { windViews } from '../creations/wind/windViews';
import { materialIds, type MaterialId } from '../model/materialIds';
import type { ViewFactory } from '../creations/contract/CreationView';
import { straightPoints, testStroke } from '../testSupport/testStroke';
import { composeCreations, viewTables } from './composeCreations';

const waters = Object.keys(waterBodyViews) as (keyof typeof waterBodyViews)[];
/** The fire, wind, moving-water, plant and land-animal kinds with the factory of each. */
const families = [fireViews, windViews, movingWaterViews, plantViews, animalViews].flatMap((table) => Object.entries(table) as [MaterialId, ViewFactory][]);

describe('composing the creation families', () => {
  it('serves every material and reports the ones without a view once', () => {
    const reports: string[] = [];
    const creations = composeCreations((text) => reports.push(text));
    expect(Object.keys(creations.registry).sort()).toEqual([...materialIds].sort());
    const served = new Set(viewTables.flatMap((table) => Object.keys(table)));
    const without = materialIds.filter((id) => !served.has(id));
    expect(without.length).toBeGreaterThan(0);
    expect(reports).toHaveLength(1);
    const listed = reports[0]!.slice(reports[0]!.indexOf(':') + 1).split(',').map((id) => id.trim());
    expect(listed).toEqual(expect.arrayContaining(without));
    expect(listed).toHaveLength(without.length);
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

  it('paints a material no family serves with the interim view', () => {
    const { registry } = composeCreations(() => undefined);
    expect(registry.pine.view(testStroke('pine', straightPoints(3)))).toBeInstanceOf(InterimView);
  });
});

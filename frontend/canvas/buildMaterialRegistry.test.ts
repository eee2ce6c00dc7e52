// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { CreationView } from '../creations/contract/CreationView';
import { straightPoints, testStroke } from '../testSupport/testStroke';
import { materialIds, type MaterialId } from '../model/materialIds';
import { soundBases } from '../model/soundMaterials';
import { hasChineseText } from '../i18n/chineseTable';
import { interimFamilyTables } from '../testSupport/interimCreations';
import { buildMaterialRegistry, type ViewTable } from './buildMaterialRegistry';
import { InterimView } from './InterimView';

function plainView(): CreationView {
  const container = new Container();
  return { container, update: () => {}, destroy: () => container.destroy() };
}

describe('buildMaterialRegistry', () => {
  const interim = interimFamilyTables();
  const { registry, plain, missing } = buildMaterialRegistry(interim);

  it('has exactly one entry for each of the 325 materials', () => {
    expect(materialIds).toHaveLength(325);
    expect(Object.keys(registry).sort()).toEqual([...materialIds].sort());
    expect(Object.keys(plain)).toHaveLength(325);
    // the 166 creation kinds come with their manifests; the other brushes wait for their tables
    expect(missing).toHaveLength(159);
  });

  it('gives the short and long sounds the texts and colour of their base', () => {
    for (const base of soundBases) {
      const { action, status, colour, layer } = registry[base];
      for (const variant of [`${base}-short`, `${base}-long`] as const) {
        expect(registry[variant]).toMatchObject({ action, status, colour, layer });
      }
    }
    expect(registry['sound-bells-long']).toMatchObject({ action: 'paint bells', colour: 0xf0d88a });
  });

  it('lays exactly the 25 ground and water kinds under the others', () => {
    const under = materialIds.filter((id) => registry[id].layer === 'under');
    expect(under).toHaveLength(25);
    expect(under).toEqual(expect.arrayContaining(['river', 'moss', 'chalk', 'moonwater']));
    expect(registry.pine.layer).toBe('over');
    expect(registry['text-a'].layer).toBe('over');
  });

  it('shares one entry text between the effects, and the letters take their brush colour', () => {
    expect(registry['fx-glow']).toMatchObject({ action: 'paint an effect', status: 'Painting an effect', colour: 0xb7d6ef });
    expect(registry['fx-aurora'].action).toBe(registry['fx-glow'].action);
    expect(registry['text-n']).toMatchObject({ action: 'inscribe a letter', colour: 0xff4fa8 });
    expect(registry.colour).toMatchObject({ action: 'paint with colour', colour: 0x5d8fce });
    expect(registry.banyan).toMatchObject({ action: 'plant banyans', status: 'Banyans are rooting', colour: 0x56905a });
  });

  it('has an action and a status for every material', () => {
    for (const id of materialIds) {
      expect(registry[id].action.length, id).toBeGreaterThan(0);
      expect(registry[id].status.length, id).toBeGreaterThan(0);
    }
  });

  it('has a Chinese text for every action and status', () => {
    const texts = new Set(materialIds.flatMap((id) => [registry[id].action, registry[id].status]));
    expect([...texts].filter((text) => !hasChineseText(text))).toEqual([]);
  });

  it('makes a view for every material, wrapped for size and opacity', () => {
    for (const id of materialIds) {
      const view = registry[id].view(testStroke(id, straightPoints(3), { size: 2, opacity: 0.5 }));
      view.update(1000, 1, false);
      expect(view.container, id).toBeInstanceOf(Container);
      view.destroy();
    }
  });

  it.each<[MaterialId, boolean, boolean]>([
    ['pine', true, true],
    ['river', false, true],
    ['gale', true, false],
    ['sound-bells', true, false],
    ['text-b', false, true],
    ['colour', false, true],
    ['fx-glow', false, false],
    ['fx-aurora', true, true],
  ])('%s of size 2, opacity 0.5: replicated %s, faded %s', (material, replicated, faded) => {
    const view = registry[material].view(testStroke(material, straightPoints(3), { size: 2, opacity: 0.5 }));
    const filters = (view.container.filters ?? []) as AlphaFilter[];
    expect(filters.length === 1 && filters[0] instanceof AlphaFilter).toBe(faded);
    const sized = faded ? (view.container.children[0] as Container) : view.container;
    expect(!(sized instanceof InterimView) && sized.children.length === 3).toBe(replicated);
    view.destroy();
  });

  it('serves a family table instead of the interim view and reports what is still missing', () => {
    const made: string[] = [];
    const table: ViewTable = {
      'fx-aurora': (stroke) => {
        made.push(stroke.material);
        return plainView();
      },
    };
    const built = buildMaterialRegistry({ ...interim, views: [table] });
    expect(built.missing).toHaveLength(158);
    expect(built.missing).not.toContain('fx-aurora');
    expect(built.plain['fx-aurora'].view).toBe(table['fx-aurora']);
    built.registry['fx-aurora'].view(testStroke('fx-aurora', straightPoints(2), { size: 4 })).destroy();
    expect(made).toHaveLength(7);
  });

  it('refuses a material served by two tables, or an id that is no material', () => {
    expect(() => buildMaterialRegistry({ ...interim, views: [{ colour: plainView }, { colour: plainView }] })).toThrow(/"colour"/);
    expect(() => buildMaterialRegistry({ ...interim, views: [{ ['pinetree' as MaterialId]: plainView }] })).toThrow(/pinetree/);
  });
});

describe('InterimView', () => {
  it('draws the revealed path in the material colour and nothing before the first point shows', () => {
    const view = new InterimView(testStroke('pine', straightPoints(4), { startedAt: 500 }), 0x4f8f6c);
    view.update(510);
    expect(view.container.context.instructions).toHaveLength(0);
    view.update(600);
    const graphics = view.container as Graphics;
    expect(graphics.context.instructions.length).toBeGreaterThan(0);
    expect(graphics.getLocalBounds().maxX).toBeGreaterThan(125);
    view.destroy();
    expect(graphics.destroyed).toBe(true);
  });

  it('paints a dot for a tap', () => {
    const view = new InterimView(testStroke('pine', straightPoints(1)), 0xffffff);
    view.update(100);
    expect(view.container.containsPoint({ x: 100, y: 100 })).toBe(true);
  });
});

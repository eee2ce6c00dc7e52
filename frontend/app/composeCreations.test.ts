// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { AlphaFilter, type Container, type Graphics } from 'pixi.js';
import { InterimView } from '../canvas/InterimView';
import { ColourView } from '../creations/brushes/ColourView';
import { EffectStrokeView } from '../creations/brushes/EffectStrokeView';
import { SoundStrokeView } from '../creations/brushes/SoundStrokeView';
import { SoundStarts } from '../sound/SoundStarts';
import { strokePhrase } from '../sound/strokePhrase';
import { scoreCreationFigure } from '../sound/creationFigure';
import { FigureRecorder } from '../sound/FigureRecorder';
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
import { brushViews } from '../creations/brushes/brushViews';
import type { KindEntry, KindManifest } from '../creations/contract/KindManifest';
import { fireKinds } from '../creations/fire/fireKinds';
import type { LetterInscriptions } from '../creations/lettering/Inscriptions';
import { letterViews } from '../creations/lettering/letterViews';
import { RecognisedLetters } from '../creations/lettering/recognisedLetters';
import { SpriteTextures } from '../creations/lettering/spriteTextures';
import { letterMaterials } from '../model/letterMaterials';
import { lightKinds } from '../creations/lights/lightKinds';
import { mineralKinds } from '../creations/minerals/mineralKinds';
import { composeCreations, composePalette, familyTables } from './composeCreations';
import { strokeSounds } from './strokeSounds';
import materialRows from './testdata/materialRows.json';

/** id, action, status, colour and layer of every material, as the registry has always served them. */
const expectedRows: readonly (readonly string[])[] = materialRows;

const waters = Object.keys(waterBodyViews) as (keyof typeof waterBodyViews)[];
/** The kinds of every family but the water bodies and brushes, with the factory of each. */
const letterShared = () => ({ letters: new RecognisedLetters(), textures: new SpriteTextures() });

const families = [fireViews, windViews, movingWaterViews, plantViews, animalViews, groundViews, treeViews, lightViews, mineralViews].flatMap(
  (table) => Object.entries(table) as [MaterialId, ViewFactory][],
);

describe('composing the creation families', () => {
  it('serves every material with a view of its own and reports none missing', () => {
    const reports: string[] = [];
    const creations = composeCreations((text) => reports.push(text));
    expect(Object.keys(creations.registry).sort()).toEqual([...materialIds].sort());
    const served = new Set(
      [...familyTables.kinds, ...familyTables.views, brushViews(strokeSounds(new SoundStarts())), letterViews(letterShared())].flatMap((table) => Object.keys(table)),
    );
    expect(materialIds.filter((id) => !served.has(id))).toEqual([]);
    expect(reports).toEqual([]);
  });

  it('keeps every row of the registry: texts, tip colour and layer of each material', () => {
    const { registry } = composeCreations(() => undefined);
    const rows = materialIds.map((id) => [id, registry[id].action, registry[id].status, registry[id].colour.toString(16).padStart(6, '0'), registry[id].layer]);
    expect(Object.fromEntries(rows.map((row) => [row[0], row]))).toEqual(Object.fromEntries(expectedRows.map((row) => [row[0], row])));
  });

  it('takes everything of a kind from its family manifest, so a kind is added there alone', () => {
    const made: string[] = [];
    const amethyst: KindEntry = {
      action: 'grow amethyst geodes',
      status: 'Geodes are opening',
      colour: 0x123456,
      layer: 'under',
      soundLevel: 0.4,
      figure: { centre: 3, voices: ['bell', 'glass run'] },
      palette: { places: [{ category: 'minerals', order: 3.5, id: 'geode', label: 'Geode' }], glyph: ['M4 16h24', ['circle', { cx: 16, cy: 16, r: 9 }]], glyphKey: 'gem-geode' },
      view: (stroke) => {
        made.push(stroke.material);
        return new InterimView(stroke, 0x123456);
      },
    };
    const minerals: KindManifest = { ...mineralKinds, amethyst };
    const tables = { ...familyTables, kinds: familyTables.kinds.map((m) => (m === mineralKinds ? minerals : m)) };
    const { registry, kindSounds } = composeCreations(() => undefined, tables);
    const palette = composePalette(tables);
    const gems = palette.categories.find((entry) => entry.id === 'minerals')!.choices;
    expect(gems.slice(2, 5).map((choice) => choice.id)).toEqual(['emerald-mineral', 'geode', 'sapphire-mineral']);
    expect(gems[3]).toEqual({ id: 'geode', label: 'Geode', glyph: 'gem-geode', brush: 'amethyst' });
    expect(palette.glyphs['gem-geode']).toBe(amethyst.palette!.glyph);
    expect(palette.glyphs['gem-amethyst']).toBeUndefined();
    expect(registry.amethyst).toMatchObject({ action: amethyst.action, status: amethyst.status, colour: 0x123456, layer: 'under' });
    expect(kindSounds?.amethyst).toEqual({ soundLevel: 0.4, figure: amethyst.figure });
    const heard = new FigureRecorder();
    scoreCreationFigure(kindSounds!, () => heard, 'blank', 'amethyst', 1, 7, 0);
    expect(heard.notes[0]?.voice).toBe('bell');
    expect(heard.notes.slice(1).every((note) => note.voice === 'pluck')).toBe(true);
    registry.amethyst.view(testStroke('amethyst', straightPoints(3))).destroy();
    expect(made).toEqual(['amethyst']);
    const { amethyst: _left, ...withoutAmethyst } = mineralKinds;
    const without = { ...familyTables, kinds: familyTables.kinds.map((m) => (m === mineralKinds ? withoutAmethyst : m)) };
    expect(() => composeCreations(() => undefined, without)).toThrow(/No family describes the kinds: amethyst$/);
  });

  it('refuses a composition that leaves a family out, naming its kinds', () => {
    const tables = { ...familyTables, kinds: familyTables.kinds.filter((manifest) => manifest !== lightKinds) };
    expect(() => composeCreations(() => undefined, tables)).toThrow(new RegExp(`: ${Object.keys(lightKinds).join(', ')}$`));
  });

  it('reports once the brushes a missing view table leaves without a view, and paints them with the interim view', () => {
    const reports: string[] = [];
    const { registry } = composeCreations((text) => reports.push(text), familyTables, null);
    expect(reports).toHaveLength(1);
    const listed = reports[0]!
      .slice(reports[0]!.indexOf(':') + 1)
      .split(',')
      .map((id) => id.trim());
    expect(listed.sort()).toEqual([...letterMaterials].sort());
    expect(registry['text-a'].view(testStroke('text-a', straightPoints(3)))).toBeInstanceOf(InterimView);
    expect(registry.river.view(testStroke('river', straightPoints(3)))).not.toBeInstanceOf(InterimView);
  });

  it("hands the letters one composition's recognisers record to its own letter views, and to no other composition's", () => {
    const one = composeCreations(() => undefined);
    const other = composeCreations(() => undefined);
    const stroke = testStroke('text-h', straightPoints(3));
    const letter = { letter: 'H', confidence: 0.9, settles: 0, bounds: { left: 0, top: 0, width: 400, height: 300 }, index: 0, count: 1 };
    (one.createInscriptions() as LetterInscriptions).letters.record(stroke, letter);
    expect(one.createInscriptions().recognisedLetter(stroke)).toBe(letter);
    expect(other.createInscriptions().recognisedLetter(stroke)).toBeUndefined();
    expect(one.registry['text-h'].view(stroke).reach).toBeGreaterThan(other.registry['text-h'].view(stroke).reach!);
  });

  it('refuses a kind described twice, a creation kind in a view table and a brush in a manifest', () => {
    expect(() => composeCreations(() => undefined, { ...familyTables, kinds: [...familyTables.kinds, fireKinds] })).toThrow(/Two kind manifests serve the material "embers"/);
    expect(() => composeCreations(() => undefined, { ...familyTables, views: [...familyTables.views, { embers: fireKinds.embers!.view }] })).toThrow(/embers/);
    const stray = { 'text-a': fireKinds.embers! } as unknown as KindManifest;
    expect(() => composeCreations(() => undefined, { kinds: [...familyTables.kinds, stray], views: [] })).toThrow(/text-a/);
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
    const { registry, soundStarts } = composeCreations(() => undefined);
    const points = straightPoints(12, 20, 60);
    const stroke = testStroke('sound-rhythm', points, { size: 2, startedAt: 1000 });
    soundStarts!.setSoundStart(stroke, 5000);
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

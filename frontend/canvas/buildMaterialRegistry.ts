import type { ViewFactory } from '../creations/contract/CreationView';
import { replicateForSize } from '../creations/contract/replicateForSize';
import { wrapOpacity } from '../creations/contract/wrapOpacity';
import { effectMaterials } from '../model/effectNames';
import { letterBrushes } from '../model/letterBrushes';
import { materialIds, type CreationKind, type MaterialId } from '../model/materialIds';
import { soundMaterials } from '../model/soundMaterials';
import { soundBase } from '../sound/soundCatalogue';
import { soundRecipes } from '../sound/soundRecipes';
import { interimViewFactory } from './InterimView';
import type { MaterialEntry, MaterialLayer } from './MaterialEntry';
import { creationKindTexts, soundMaterialTexts, type MaterialTexts } from './materialTexts';

/** What one creation family hands in: its materials' plain view factories. */
export type ViewTable = Readonly<Partial<Record<MaterialId, ViewFactory>>>;

export type MaterialRegistry = Readonly<Record<MaterialId, MaterialEntry>>;

export interface BuiltRegistry {
  /** Plain entries: the families' own views, unwrapped. */
  readonly plain: MaterialRegistry;
  /** Every view wrapped for brush size inside opacity. */
  readonly registry: MaterialRegistry;
  /** Materials that no table served; they paint with the interim view. */
  readonly missing: readonly MaterialId[];
}

/** The creation kinds that lie under every other creation. */
export const underKinds: ReadonlySet<CreationKind> = new Set<CreationKind>([
  'river', 'sand', 'soil', 'clay', 'mud', 'stone', 'pebbles', 'gravel', 'stream', 'pond', 'lake',
  'ocean', 'spring', 'ice', 'moonwater', 'waves', 'moss', 'dust', 'cliff', 'ridge', 'hill', 'dunes',
  'marble', 'flint', 'chalk',
]);

const letterTexts: MaterialTexts = { action: 'inscribe a letter', status: 'Letters are taking shape' };
const colourTexts: MaterialTexts = { action: 'paint with colour', status: 'Painting with colour' };
const effectTexts: MaterialTexts = { action: 'paint an effect', status: 'Painting an effect' };
const colourBrushColour = 0x5d8fce;
const effectColour = 0xb7d6ef;

interface EntryData extends MaterialTexts {
  readonly colour: number;
  readonly layer: MaterialLayer;
}

/** Texts, colour and layer of every material, in the registry's order. */
export function materialRows(): [MaterialId, EntryData][] {
  const rows: [MaterialId, EntryData][] = [];
  for (const brush of letterBrushes) rows.push([brush.id, { ...letterTexts, colour: brush.colour, layer: 'over' }]);
  for (const id of soundMaterials) {
    const base = soundBase(id)!;
    rows.push([id, { ...soundMaterialTexts[base], colour: soundRecipes[base].colour, layer: 'over' }]);
  }
  rows.push(['colour', { ...colourTexts, colour: colourBrushColour, layer: 'over' }]);
  for (const id of effectMaterials) rows.push([id, { ...effectTexts, colour: effectColour, layer: 'over' }]);
  for (const [kind, texts] of creationKindTexts) {
    rows.push([kind, { ...texts, layer: underKinds.has(kind) ? 'under' : 'over' }]);
  }
  return rows;
}

/**
 * Builds the registry from the families' view tables. Refuses a material
 * that two tables serve, or an id that is no material; a material no table
 * serves gets the interim view and is listed in `missing`.
 */
export function buildMaterialRegistry(tables: readonly ViewTable[]): BuiltRegistry {
  const views = new Map<string, ViewFactory>();
  for (const table of tables) {
    for (const [id, factory] of Object.entries(table)) {
      if (!factory) continue;
      if (views.has(id)) throw new Error(`Two view tables serve the material "${id}"`);
      views.set(id, factory);
    }
  }
  const known = new Set<string>(materialIds);
  const strays = [...views.keys()].filter((id) => !known.has(id));
  if (strays.length > 0) throw new Error(`View tables serve unknown materials: ${strays.join(', ')}`);

  const plain: Partial<Record<MaterialId, MaterialEntry>> = {};
  const registry: Partial<Record<MaterialId, MaterialEntry>> = {};
  const missing: MaterialId[] = [];
  for (const [id, data] of materialRows()) {
    let view = views.get(id);
    if (!view) {
      missing.push(id);
      view = interimViewFactory(data.colour);
    }
    const plainView = view;
    plain[id] = { ...data, view: plainView };
    registry[id] = { ...data, view: (stroke) => wrapOpacity(stroke, (s) => replicateForSize(s, plainView)) };
  }
  return { plain: plain as MaterialRegistry, registry: registry as MaterialRegistry, missing };
}

import type { ViewFactory } from '../creations/contract/CreationView';
import type { KindManifest, KindSounds } from '../creations/contract/KindManifest';
import { replicateForSize } from '../creations/contract/replicateForSize';
import { wrapOpacity } from '../creations/contract/wrapOpacity';
import { effectMaterials } from '../model/effectNames';
import { letterBrushes } from '../model/letterBrushes';
import { creationKinds, materialIds, type CreationKind, type MaterialId } from '../model/materialIds';
import { soundMaterials } from '../model/soundMaterials';
import { soundBase } from '../sound/soundCatalogue';
import { soundRecipes } from '../sound/soundRecipes';
import { interimViewFactory } from './InterimView';
import type { MaterialEntry } from './MaterialEntry';
import { soundMaterialTexts, type MaterialTexts } from './materialTexts';

/** The views of the brushes that are not creation kinds: letters, sounds, colour and effects. */
export type ViewTable = Readonly<Partial<Record<MaterialId, ViewFactory>>>;

/** What the families hand in: their kinds' manifests and the brushes' view tables. */
export interface FamilyTables {
  readonly kinds: readonly KindManifest[];
  readonly views: readonly ViewTable[];
}

export type MaterialRegistry = Readonly<Record<MaterialId, MaterialEntry>>;

export interface BuiltRegistry {
  /** Plain entries: the families' own views, unwrapped. */
  readonly plain: MaterialRegistry;
  /** `materialRegistry`: every view wrapped for brush size inside opacity. */
  readonly registry: MaterialRegistry;
  /** Materials that no table served; they paint with the interim view. */
  readonly missing: readonly MaterialId[];
  /** Every kind's sound level and figure, for the sound engine. */
  readonly kindSounds: KindSounds;
}

const letterTexts: MaterialTexts = { action: 'inscribe a letter', status: 'Letters are taking shape' };
const colourTexts: MaterialTexts = { action: 'paint with colour', status: 'Painting with colour' };
const effectTexts: MaterialTexts = { action: 'paint an effect', status: 'Painting an effect' };
const colourBrushColour = 0x5d8fce;
const effectColour = 0xb7d6ef;

type EntryData = Omit<MaterialEntry, 'view'>;

/** Texts, colour and layer of every brush that is not a creation kind, in the registry's order. */
function brushRows(): [MaterialId, EntryData][] {
  const rows: [MaterialId, EntryData][] = [];
  for (const brush of letterBrushes) rows.push([brush.id, { ...letterTexts, colour: brush.colour, layer: 'over' }]);
  for (const id of soundMaterials) {
    const base = soundBase(id)!;
    rows.push([id, { ...soundMaterialTexts[base], colour: soundRecipes[base].colour, layer: 'over' }]);
  }
  rows.push(['colour', { ...colourTexts, colour: colourBrushColour, layer: 'over' }]);
  for (const id of effectMaterials) rows.push([id, { ...effectTexts, colour: effectColour, layer: 'over' }]);
  return rows;
}

/** Every id served once across `tables`; refuses an id two tables serve or one that is no material. */
function merged<T>(tables: readonly Readonly<Partial<Record<string, T>>>[], what: string): Map<string, T> {
  const all = new Map<string, T>();
  for (const table of tables) {
    for (const [id, value] of Object.entries(table)) {
      if (value === undefined) continue;
      if (all.has(id)) throw new Error(`Two ${what} serve the material "${id}"`);
      all.set(id, value);
    }
  }
  const known = new Set<string>(materialIds);
  const strays = [...all.keys()].filter((id) => !known.has(id));
  if (strays.length > 0) throw new Error(`${what[0]!.toUpperCase()}${what.slice(1)} serve unknown materials: ${strays.join(', ')}`);
  return all;
}

/**
 * Builds `materialRegistry` from the families' tables. Every creation kind
 * must be described by one family's manifest; the other brushes take their
 * views from the view tables. Refuses a material served twice, an id that is
 * no material, a kind in a view table or a brush in a manifest; a brush no
 * table serves gets the interim view and is listed in `missing`.
 */
export function buildMaterialRegistry(families: FamilyTables): BuiltRegistry {
  const kinds = merged(families.kinds, 'kind manifests');
  const views = merged(families.views, 'view tables');
  const kindSet = new Set<string>(creationKinds);
  const misplaced = [...views.keys()].filter((id) => kindSet.has(id)).concat([...kinds.keys()].filter((id) => !kindSet.has(id)));
  if (misplaced.length > 0) throw new Error(`Creation kinds belong in a manifest and other brushes in a view table: ${misplaced.join(', ')}`);
  const undescribed = creationKinds.filter((kind) => !kinds.has(kind));
  if (undescribed.length > 0) throw new Error(`No family describes the kinds: ${undescribed.join(', ')}`);

  const plain: Partial<Record<MaterialId, MaterialEntry>> = {};
  const registry: Partial<Record<MaterialId, MaterialEntry>> = {};
  const missing: MaterialId[] = [];
  const kindSounds: Partial<Record<CreationKind, KindSounds[CreationKind]>> = {};
  const add = (id: MaterialId, entry: MaterialEntry): void => {
    const plainView = entry.view;
    plain[id] = entry;
    registry[id] = { ...entry, view: (stroke) => wrapOpacity(stroke, (s) => replicateForSize(s, plainView)) };
  };
  for (const [id, data] of brushRows()) {
    let view = views.get(id);
    if (!view) {
      missing.push(id);
      view = interimViewFactory(data.colour);
    }
    add(id, { ...data, view });
  }
  for (const kind of creationKinds) {
    const { action, status, colour, layer, view, soundLevel, figure } = kinds.get(kind)!;
    add(kind, { action, status, colour, layer, view });
    kindSounds[kind] = figure ? { soundLevel, figure } : { soundLevel };
  }
  return { plain: plain as MaterialRegistry, registry: registry as MaterialRegistry, missing, kindSounds };
}

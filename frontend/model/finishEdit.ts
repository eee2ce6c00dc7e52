import type { FinishId } from './finishIds';
import { finishLayer } from './finishLayer';
import { isTextOf } from './isRecord';
import { readPaintPoints } from './readSurface';
import type { Stroke } from './Stroke';
import { maxPaintRecords, maxPartIdChars, type PaintPoint, type PaintTarget, type Surface } from './Surface';
import type { SurfaceCache } from './SurfaceCache';
import { withFinish } from './withFinish';

/** What a finish is painted onto. */
export interface FinishState {
  readonly strokes: readonly Stroke[];
  readonly scenery: ReadonlyMap<string, FinishId>;
  readonly surfaces: ReadonlyMap<string, Surface>;
  readonly cache: SurfaceCache;
}

/** The outcome of a finish: changed strokes, the new scene maps and the parts that changed. */
export interface FinishEdit {
  readonly changed: { readonly before: Stroke; readonly after: Stroke }[];
  readonly scenery: ReadonlyMap<string, FinishId>;
  readonly surfaces: ReadonlyMap<string, Surface>;
  readonly parts: ReadonlySet<string>;
}

/** Painted-finish targets, cleaned and keyed by stroke id and part id. */
export interface FinishTargets {
  readonly strokes: ReadonlyMap<number, PaintPoint[]>;
  readonly parts: ReadonlyMap<string, PaintPoint[]>;
}

function withoutFinish(stroke: Stroke, surface: Surface): Stroke {
  const { finish: _legacy, ...rest } = stroke;
  return { ...rest, surface };
}

/** Reads painted-finish targets; undefined when any id is bad or repeated, or any dabs fail. */
export function readFinishTargets(strokes: readonly PaintTarget[], parts: readonly PaintTarget[]): FinishTargets | undefined {
  const byStroke = new Map<number, PaintPoint[]>();
  for (const target of strokes) {
    const points = readPaintPoints(target.points);
    if (typeof target.id !== 'number' || !Number.isInteger(target.id) || target.id <= 0) return undefined;
    if (!points || byStroke.has(target.id)) return undefined;
    byStroke.set(target.id, points);
  }
  const byPart = new Map<string, PaintPoint[]>();
  for (const target of parts) {
    const points = readPaintPoints(target.points);
    if (!isTextOf(target.id, 1, maxPartIdChars) || !points || byPart.has(target.id)) return undefined;
    byPart.set(target.id, points);
  }
  return { strokes: byStroke, parts: byPart };
}

/**
 * A whole-target finish. A stroke or part without a surface whose legacy
 * finish is absent or of the same layer keeps the legacy form.
 */
export function wholeFinish(state: FinishState, finish: FinishId, strokeIds: readonly number[], partIds: readonly string[]): FinishEdit {
  const layer = finishLayer(finish);
  const fits = (legacy: FinishId | undefined) => legacy === undefined || finishLayer(legacy) === layer;
  const wanted = new Set(strokeIds);
  const changed: FinishEdit['changed'] = [];
  for (const stroke of state.strokes) {
    if (!wanted.has(stroke.id)) continue;
    const current = state.cache.stroke(stroke);
    const next = withFinish(current, finish);
    if (next === current) continue;
    changed.push({ before: stroke, after: !stroke.surface && fits(stroke.finish) ? { ...stroke, finish } : withoutFinish(stroke, next) });
  }
  let scenery: Map<string, FinishId> | undefined;
  let surfaces: Map<string, Surface> | undefined;
  const parts = new Set<string>();
  for (const id of new Set(partIds)) {
    if (!isTextOf(id, 1, maxPartIdChars)) continue;
    const current = state.cache.scene(state.scenery, state.surfaces, id);
    const next = withFinish(current, finish);
    if (next === current) continue;
    scenery ??= new Map(state.scenery);
    surfaces ??= new Map(state.surfaces);
    if (!surfaces.has(id) && fits(scenery.get(id))) scenery.set(id, finish);
    else {
      scenery.delete(id);
      surfaces.set(id, next);
    }
    parts.add(id);
  }
  return { changed, scenery: scenery ?? state.scenery, surfaces: surfaces ?? state.surfaces, parts };
}

/** A painted finish; undefined when a layer would pass 4096 paint records. */
export function paintedFinish(state: FinishState, finish: FinishId, targets: FinishTargets): FinishEdit | undefined {
  const layer = finishLayer(finish);
  const tooMany = (s: Surface) => (s[layer]?.paint?.length ?? 0) > maxPaintRecords;
  const changed: FinishEdit['changed'] = [];
  for (const stroke of state.strokes) {
    const points = targets.strokes.get(stroke.id);
    if (!points) continue;
    const current = state.cache.stroke(stroke);
    const next = withFinish(current, finish, points);
    if (next === current) continue;
    if (tooMany(next)) return undefined;
    changed.push({ before: stroke, after: withoutFinish(stroke, next) });
  }
  let scenery: Map<string, FinishId> | undefined;
  let surfaces: Map<string, Surface> | undefined;
  const parts = new Set<string>();
  for (const [id, points] of targets.parts) {
    const current = state.cache.scene(state.scenery, state.surfaces, id);
    const next = withFinish(current, finish, points);
    if (next === current) continue;
    if (tooMany(next)) return undefined;
    scenery ??= new Map(state.scenery);
    surfaces ??= new Map(state.surfaces);
    scenery.delete(id);
    surfaces.set(id, next);
    parts.add(id);
  }
  return { changed, scenery: scenery ?? state.scenery, surfaces: surfaces ?? state.surfaces, parts };
}

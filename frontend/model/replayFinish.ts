import type { FinishId, SurfaceLayerName } from './finishIds';
import { surfaceLayers } from './finishIds';
import { finishLayer } from './finishLayer';
import type { HistoryChange } from './HistoryChange';
import { resolveSurface } from './resolveSurface';
import type { Stroke } from './Stroke';
import type { StrokePositions } from './StrokePositions';
import type { PaintRecord, Surface, SurfaceLayer } from './Surface';
import { withFinish } from './withFinish';

/** The scene-part maps of a frame, taken together. */
export interface ScenePair {
  readonly scenery: ReadonlyMap<string, FinishId>;
  readonly surfaces: ReadonlyMap<string, Surface>;
}

/** What a finish change is replayed onto; `strokes` is changed in place. */
export interface ReplayState extends ScenePair {
  readonly strokes: Stroke[];
  /** Looks strokes up by id in `strokes`. */
  readonly positions: StrokePositions;
}

function sameLayer(a: SurfaceLayer | undefined, b: SurfaceLayer | undefined): boolean {
  if (!a || !b) return a === b;
  if (a.base !== b.base) return false;
  const pa = a.paint ?? [];
  const pb = b.paint ?? [];
  return pa.length === pb.length && pa.every((r, i) => r === pb[i]);
}

/** Equal layer contents: bases and the very same records, all four layers. */
export function sameSurface(a: Surface | undefined, b: Surface | undefined): boolean {
  if (!a || !b) return a === b;
  return surfaceLayers.every((name) => sameLayer(a[name], b[name]));
}

function sameFinishState(a: Stroke, b: Stroke): boolean {
  return a.finish === b.finish && sameSurface(a.surface, b.surface);
}

function samePair(a: ScenePair, b: ScenePair): boolean {
  if (a.scenery.size !== b.scenery.size || a.surfaces.size !== b.surfaces.size) return false;
  for (const [id, finish] of a.scenery) if (b.scenery.get(id) !== finish) return false;
  for (const [id, surface] of a.surfaces) if (!b.surfaces.has(id) || !sameSurface(surface, b.surfaces.get(id))) return false;
  return true;
}

/** Earlier records kept so that replay hands back the very records of earlier states. */
export class ReuseMemory {
  private versions = new Map<number, Stroke[]>();
  private pairs: ScenePair[] = [];

  rememberStroke(stroke: Stroke): void {
    const list = this.versions.get(stroke.id);
    if (!list) this.versions.set(stroke.id, [stroke]);
    else if (!list.includes(stroke)) list.push(stroke);
  }

  rememberPair(pair: ScenePair): void {
    if (!this.pairs.some((p) => p.scenery === pair.scenery && p.surfaces === pair.surfaces)) this.pairs.push(pair);
  }

  stroke(result: Stroke, before: Stroke, after: Stroke): Stroke {
    for (const candidate of [after, before, ...(this.versions.get(result.id) ?? [])]) {
      if (sameFinishState(candidate, result)) return candidate;
    }
    this.rememberStroke(result);
    return result;
  }

  pair(result: ScenePair, before: ScenePair, after: ScenePair): ScenePair {
    const known = [after, before, ...this.pairs];
    for (const candidate of known) if (samePair(candidate, result)) return candidate;
    // A new pair still hands back each part's earlier surface record where it is the same.
    const surfaces = new Map(result.surfaces);
    for (const [id, surface] of surfaces) {
      const earlier = known.map((p) => p.surfaces.get(id)).find((s) => s !== undefined && sameSurface(s, surface));
      if (earlier) surfaces.set(id, earlier);
    }
    const reused = { scenery: result.scenery, surfaces };
    this.pairs.push(reused);
    return reused;
  }

  /** Every stroke record remembered, for re-attribution. */
  *strokes(): Iterable<Stroke> {
    for (const list of this.versions.values()) yield* list;
  }

  clear(): void {
    this.versions.clear();
    this.pairs = [];
  }
}

// The first record of the after layer that the before layer lacks.
function newRecord(before: Surface, after: Surface, name: SurfaceLayerName): PaintRecord | undefined {
  const old = new Set(before[name]?.paint ?? []);
  return (after[name]?.paint ?? []).find((r) => !old.has(r));
}

function replaySurface(current: Surface, before: Surface, after: Surface, finish: FinishId) {
  const name = finishLayer(finish);
  const record = newRecord(before, after, name);
  let next = record ? withFinish(current, finish, record.points) : withFinish(current, finish);
  if (next !== current && record) {
    const layer = next[name]!;
    const paint = layer.paint ?? [];
    const last = paint[paint.length - 1];
    if (last && last.points === record.points) next = { ...next, [name]: { ...layer, paint: [...paint.slice(0, -1), record] } };
  }
  if (next !== current && sameLayer(next[name], after[name])) next = { ...next, [name]: after[name] };
  return { next, record };
}

function withSurface(stroke: Stroke, surface: Surface): Stroke {
  const { finish: _legacy, ...rest } = stroke;
  return { ...rest, surface };
}

/**
 * Replays a finish change on the current strokes and scene parts, so that
 * one painter's undone finish goes while another's later one stays.
 * Returns the scene maps to use.
 */
export function replayFinish(change: HistoryChange, state: ReplayState, memory: ReuseMemory): ScenePair {
  const finish = change.choice as FinishId;
  const name = finishLayer(finish);
  const legacyFits = (legacy: FinishId | undefined) => legacy === undefined || finishLayer(legacy) === name;

  for (const { before, after } of change.changed) {
    const index = state.positions.of(state.strokes, before.id);
    if (index < 0) continue;
    const stroke = state.strokes[index]!;
    const current = resolveSurface(stroke.finish, stroke.surface);
    const { next, record } = replaySurface(current, resolveSurface(before.finish, before.surface), resolveSurface(after.finish, after.surface), finish);
    if (next === current) continue;
    // The legacy form only where the commit chose it: a painted finish (even one
    // dab covering the whole target) always commits a surface.
    const legacy = !record && !after.surface && !stroke.surface && legacyFits(stroke.finish);
    const result = legacy ? { ...stroke, finish } : withSurface(stroke, next);
    state.strokes[index] = memory.stroke(result, before, after);
  }

  const from = change.frame?.before;
  const to = change.frame?.after;
  if (!from?.scenery || !from.surfaces || !to?.scenery || !to.surfaces) return state;
  const beforePair: ScenePair = { scenery: from.scenery, surfaces: from.surfaces };
  const afterPair: ScenePair = { scenery: to.scenery, surfaces: to.surfaces };
  const ids = new Set([...from.scenery.keys(), ...from.surfaces.keys(), ...to.scenery.keys(), ...to.surfaces.keys()]);
  let scenery: Map<string, FinishId> | undefined;
  let surfaces: Map<string, Surface> | undefined;
  for (const id of ids) {
    if (from.scenery.get(id) === to.scenery.get(id) && from.surfaces.get(id) === to.surfaces.get(id)) continue;
    const legacy = (scenery ?? state.scenery).get(id);
    const own = (surfaces ?? state.surfaces).get(id);
    const current = resolveSurface(legacy, own);
    const { next, record } = replaySurface(current, resolveSurface(from.scenery.get(id), from.surfaces.get(id)), resolveSurface(to.scenery.get(id), to.surfaces.get(id)), finish);
    if (next === current) continue;
    scenery ??= new Map(state.scenery);
    surfaces ??= new Map(state.surfaces);
    if (!record && !to.surfaces.has(id) && own === undefined && legacyFits(legacy)) scenery.set(id, finish);
    else {
      scenery.delete(id);
      surfaces.set(id, next);
    }
  }
  if (!scenery || !surfaces) return state;
  return memory.pair({ scenery, surfaces }, beforePair, afterPair);
}

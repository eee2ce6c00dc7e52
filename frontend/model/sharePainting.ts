// What a host sends when a session starts: the painting it already holds, and
// the first thing in it that the server cannot share.
import { defaultColour } from './colourSwatches';
import { effectOf } from './effectNames';
import { finishColour, finishStyle, isColourFinish, surfaceLayers, type FinishId } from './finishIds';
import { isBasicMood } from './moodIds';
import { resolveSurface } from './resolveSurface';
import { sessionCaps, type Capabilities, type PaintEvent, type StrokeRef, type StrokeStart } from './sessionMessage';
import type { Stroke } from './Stroke';
import type { TogetherErrorCode } from './togetherErrors';
import type { PaintPoint, Surface } from './Surface';
import type { WorldDocument } from './WorldDocument';

/** A gesture of the shared painting, sent as `finish-paint` pieces whose echoes the host skips. */
export interface SharedGesture {
  readonly finish: FinishId;
  readonly whole: boolean;
  readonly strokes: readonly { readonly author: string; readonly serial: number; readonly points: readonly PaintPoint[] }[];
  readonly scenery: readonly { readonly id: string; readonly points: readonly PaintPoint[] }[];
}

/** The `StrokeStart` of a stroke: its first points, size, opacity, and the colour of a colour stroke. */
export function strokeStart(stroke: Stroke): StrokeStart {
  const base = stroke.material === 'colour' ? resolveSurface(stroke.finish, stroke.surface).colour?.base : undefined;
  const colour = base && isColourFinish(base) ? base : undefined;
  const style = colour ? finishStyle(colour) : 'matte';
  return {
    material: stroke.material,
    seed: stroke.seed,
    recipe: stroke.recipe,
    points: stroke.points.slice(0, sessionCaps.strokePointsPerEvent),
    ...(stroke.size !== undefined ? { size: stroke.size } : {}),
    ...(stroke.opacity !== undefined ? { opacity: stroke.opacity } : {}),
    ...(stroke.material === 'colour' ? { colour: colour ? finishColour(colour) : defaultColour, ...(style !== 'matte' ? { paintStyle: style } : {}) } : {}),
  };
}

/** `begin`, `points` of 800 until all are sent, then `end`. */
export function strokeEvents(stroke: Stroke): PaintEvent[] {
  const events: PaintEvent[] = [{ kind: 'begin', serial: stroke.serial, stroke: strokeStart(stroke) }];
  const step = sessionCaps.strokePointsPerEvent;
  for (let at = step; at < stroke.points.length; at += step) {
    events.push({ kind: 'points', points: stroke.points.slice(at, at + step) });
  }
  events.push({ kind: 'end' });
  return events;
}

function hasColour(legacy: FinishId | undefined, surface: Surface | undefined): boolean {
  return (legacy !== undefined && isColourFinish(legacy)) || surface?.colour !== undefined;
}

/** What in the document the server cannot share, as the reason's code; nothing when all of it can be shared. */
export function sharingProblem(document: WorldDocument, capabilities: Capabilities): TogetherErrorCode | undefined {
  const strokes = [...document.strokes, ...document.waiting, ...(document.active ? [document.active] : [])];
  if (!capabilities.brushOpacityVersion && strokes.some((s) => s.opacity !== undefined)) return 'needs-opacity';
  if (!capabilities.brushSizeVersion && strokes.some((s) => s.size !== undefined)) return 'needs-brush-size';
  if (capabilities.finishVersion) return undefined;
  const colours =
    strokes.some((s) => s.material === 'colour' || hasColour(s.finish, s.surface)) ||
    [...document.scenery.values()].some((f) => isColourFinish(f)) ||
    [...document.surfaces.values()].some((s) => s.colour !== undefined);
  if (colours) return 'needs-colours';
  const effects = strokes.some((s) => effectOf(s.material) !== undefined) || (document.mood !== undefined && !isBasicMood(document.mood));
  if (effects) return 'needs-effects';
  if (strokes.some((s) => s.surface !== undefined) || document.surfaces.size > 0) return 'needs-textures';
  return undefined;
}

/** The legacy whole finishes of strokes and scene parts without a surface, as `finish` events. */
export function legacyFinishEvents(document: WorldDocument): PaintEvent[] {
  const strokesBy = new Map<FinishId, StrokeRef[]>();
  const partsBy = new Map<FinishId, string[]>();
  for (const stroke of document.strokes) {
    if (stroke.finish === undefined || stroke.surface !== undefined) continue;
    const list = strokesBy.get(stroke.finish) ?? [];
    list.push({ author: stroke.author, serial: stroke.serial });
    strokesBy.set(stroke.finish, list);
  }
  for (const [id, finish] of document.scenery) {
    if (document.surfaces.has(id)) continue;
    partsBy.set(finish, [...(partsBy.get(finish) ?? []), id]);
  }
  const finishes = [...strokesBy.keys(), ...[...partsBy.keys()].filter((f) => !strokesBy.has(f))];
  const events: PaintEvent[] = [];
  for (const finish of finishes) {
    const strokes = strokesBy.get(finish) ?? [];
    const step = sessionCaps.strokesPerPiece;
    for (let at = 0; at === 0 || at < strokes.length; at += step) {
      events.push({
        kind: 'finish',
        finish,
        strokes: strokes.slice(at, at + step),
        scenery: at === 0 ? (partsBy.get(finish) ?? []).slice(0, sessionCaps.sceneryPerPiece) : [],
      });
    }
  }
  return events;
}

/** Every surface layer of the committed strokes, then of the scene: each base whole, then each paint record. */
export function surfaceGestures(document: WorldDocument): SharedGesture[] {
  const gestures: SharedGesture[] = [];
  const add = (surface: Surface, target: (points: readonly PaintPoint[]) => Omit<SharedGesture, 'finish' | 'whole'>) => {
    for (const name of surfaceLayers) {
      const layer = surface[name];
      if (layer?.base !== undefined) gestures.push({ finish: layer.base, whole: true, ...target([]) });
      for (const record of layer?.paint ?? []) gestures.push({ finish: record.finish, whole: false, ...target(record.points) });
    }
  };
  for (const stroke of document.strokes) {
    if (stroke.surface === undefined) continue;
    add(resolveSurface(stroke.finish, stroke.surface), (points) => ({
      strokes: [{ author: stroke.author, serial: stroke.serial, points }],
      scenery: [],
    }));
  }
  for (const [id, surface] of document.surfaces) {
    add(resolveSurface(document.scenery.get(id), surface), (points) => ({ strokes: [], scenery: [{ id, points }] }));
  }
  return gestures;
}

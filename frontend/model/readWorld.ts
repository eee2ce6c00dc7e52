import { readScene } from './readScene';
import type { Scene } from './Scene';
import { isFinish, type FinishId } from './finishIds';
import { isNumberIn, isRecord, isTextOf } from './isRecord';
import { isMoodId } from './moodIds';
import { readEnvelope } from './readEnvelope';
import { readStroke } from './readStroke';
import { readSurface } from './readSurface';
import type { StrokeBody } from './Stroke';
import { maxWorldSizePx } from './strokeLimits';
import { maxPartIdChars, type Surface } from './Surface';
import type { WorldEnvelope } from './WorldEnvelope';
import type { WorldFrame } from './WorldFrame';
import { isWorldId } from './worldIds';

/** A world file as read: strokes still to be named, the frame and the notes. */
export interface WorldRead {
  readonly strokes: readonly StrokeBody[];
  readonly frame: WorldFrame;
  readonly envelope: WorldEnvelope;
}

const isPartId = (key: string) => isTextOf(key, 1, maxPartIdChars);

/**
 * Reads a parsed world file, or undefined when anything but optional notes,
 * scenery entries, mood or world is bad. `now` (frame clock, ms) dates the strokes.
 */
export function readWorld(value: unknown, now: number): WorldRead | undefined {
  if (!isRecord(value)) return undefined;
  const { version, width, height } = value;
  if (typeof version !== 'number' || !Number.isInteger(version) || version < 1 || version > 9) return undefined;
  if (!isNumberIn(width, 0, maxWorldSizePx) || width === 0) return undefined;
  if (!isNumberIn(height, 0, maxWorldSizePx) || height === 0) return undefined;
  if (!Array.isArray(value.strokes)) return undefined;

  const strokes: StrokeBody[] = [];
  for (const record of value.strokes) {
    const stroke = readStroke(record, version, now);
    if (!stroke) return undefined;
    strokes.push(stroke);
  }

  const scenery = new Map<string, FinishId>();
  if (isRecord(value.scenery)) {
    for (const [key, finish] of Object.entries(value.scenery)) {
      if (version < 7 && finish === 'erase') return undefined;
      if (isPartId(key) && isFinish(finish)) scenery.set(key, finish);
    }
  }

  const surfaces = new Map<string, Surface>();
  if (value.surfaces !== undefined) {
    if (!isRecord(value.surfaces)) return undefined;
    for (const [key, entry] of Object.entries(value.surfaces)) {
      const surface = readSurface(entry);
      if (!isPartId(key) || !surface || (version < 7 && surface.erasure)) return undefined;
      surfaces.set(key, surface);
    }
  }

  let scene: Scene | undefined;
  if (value.scene !== undefined) {
    scene = readScene(value.scene);
    if (!scene) return undefined;
  }

  const mood = isMoodId(value.mood) && value.mood !== 'natural' ? value.mood : undefined;
  const world = isWorldId(value.world) ? value.world : 'blank';
  return {
    strokes,
    frame: { width, height, world, scenery, surfaces, mood, scene },
    envelope: readEnvelope(value),
  };
}

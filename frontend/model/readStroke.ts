import { allowsOpacity } from './allowsOpacity';
import { defaultColour } from './colourSwatches';
import { colourFinish, isFinish } from './finishIds';
import { isNumberIn, isRecord } from './isRecord';
import { isMaterialId, type MaterialId } from './materialIds';
import { readSurface } from './readSurface';
import type { StrokeBody, StrokePoint } from './Stroke';
import { maxCoordinatePx, maxStrokeDistancePx, maxStrokePoints } from './strokeLimits';
import { isOpacity } from './strokeOpacity';
import { isBrushSize } from './strokeSize';
import type { Surface } from './Surface';

/** Where a run of points continues from: the first point may not go below these. */
export interface PointFloor {
  readonly time: number;
  readonly distance: number;
}

const start: PointFloor = { time: -1, distance: -1 };

/**
 * Cleaned stroke points, or undefined. Times and distances never decrease;
 * coordinates and distances past the stroke limits are refused. The count
 * limit is the caller's.
 */
export function readStrokePoints(value: unknown, after: PointFloor = start): StrokePoint[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const out: StrokePoint[] = [];
  let time = after.time;
  let distance = after.distance;
  for (const p of value) {
    if (!isRecord(p)) return undefined;
    const { x, y, time: t, pressure, speed, distance: d } = p;
    if (!isNumberIn(x, -maxCoordinatePx, maxCoordinatePx) || !isNumberIn(y, -maxCoordinatePx, maxCoordinatePx)) return undefined;
    if (!isNumberIn(t, 0, Number.MAX_VALUE) || t < time) return undefined;
    if (!isNumberIn(d, 0, maxStrokeDistancePx) || d < distance) return undefined;
    if (!isNumberIn(pressure, 0, 1) || !isNumberIn(speed, 0, 1)) return undefined;
    out.push({ x, y, time: t, pressure, speed, distance: d });
    time = t;
    distance = d;
  }
  return out;
}

/** How long before being read a stroke from a file counts as finished, ms. */
const settledMs = 2000;

/**
 * A cleaned stroke of a world file of the given version, without id, author
 * and serial, or undefined. A size of 1 and an opacity of 1 are dropped, as
 * the document never stores defaults.
 */
export function readStroke(value: unknown, version: number, now: number): StrokeBody | undefined {
  if (!isRecord(value)) return undefined;
  const { seed, recipe, size, opacity, finish } = value;
  if (!Number.isInteger(seed) || !isNumberIn(seed, 0, 4294967295)) return undefined;
  if (!Array.isArray(value.points) || value.points.length === 0 || value.points.length > maxStrokePoints) return undefined;
  let material: MaterialId;
  if (version === 1) material = 'vine';
  else if (isMaterialId(value.material)) material = value.material;
  else return undefined;
  if (recipe !== undefined && recipe !== 1) return undefined;
  const points = readStrokePoints(value.points);
  if (!points) return undefined;
  if (size !== undefined && (version < 8 || !isBrushSize(size))) return undefined;
  if (opacity !== undefined && (version < 9 || !isOpacity(opacity) || !allowsOpacity(material))) return undefined;
  let surface: Surface | undefined;
  if (value.surface !== undefined) {
    surface = readSurface(value.surface);
    if (!surface) return undefined;
  }
  if (version < 7 && (finish === 'erase' || surface?.erasure)) return undefined;
  if (material === 'colour' && surface?.colour?.base === undefined) {
    surface = { ...surface, colour: { ...surface?.colour, base: colourFinish(defaultColour) } };
  }
  const last = points[points.length - 1]!;
  return {
    material,
    seed,
    recipe: 1,
    startedAt: now - last.time - settledMs,
    points,
    ...(size !== undefined && size !== 1 ? { size } : {}),
    ...(opacity !== undefined && opacity !== 1 ? { opacity } : {}),
    ...(isFinish(finish) ? { finish } : {}),
    ...(surface ? { surface } : {}),
  };
}

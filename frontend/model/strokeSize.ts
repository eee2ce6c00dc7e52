import type { Stroke } from './Stroke';

/** The smallest brush size factor. */
export const minBrushSize = 0.25;
/** The largest brush size factor. */
export const maxBrushSize = 4;

export function isBrushSize(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value) && value >= minBrushSize && value <= maxBrushSize;
}

/** The stroke's size factor, 1 when it has none. */
export function strokeSize(stroke: Pick<Stroke, 'size'>): number {
  return stroke.size ?? 1;
}

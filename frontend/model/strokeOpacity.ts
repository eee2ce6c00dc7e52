import type { Stroke } from './Stroke';

export function isOpacity(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= 1;
}

/** The stroke's opacity, 1 when it has none. */
export function strokeOpacity(stroke: Pick<Stroke, 'opacity'>): number {
  return stroke.opacity ?? 1;
}

import type { Stroke } from './Stroke';

/** The distance of the last point in px, 0 without points. */
export function strokeLength(stroke: Pick<Stroke, 'points'>): number {
  const last = stroke.points[stroke.points.length - 1];
  return last ? last.distance : 0;
}

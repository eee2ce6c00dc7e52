import { effectOf, screenEffects, type EffectName } from '../model/effectNames';
import { effectRadius } from '../model/effectParticles';
import type { Stroke } from '../model/Stroke';
import { strokeSize } from '../model/strokeSize';
import type { StampEllipse } from './stampPath';

/** The strokes of one screen effect, oldest first. */
export interface EffectGroup {
  readonly effect: EffectName;
  /** the effect's index in `screenEffects`, the shader's mode */
  readonly mode: number;
  readonly strokes: readonly Stroke[];
}

/** The strokes grouped by screen effect, the groups in the order each effect's first stroke stands. */
export function effectGroups(strokes: readonly Stroke[]): EffectGroup[] {
  const groups = new Map<EffectName, Stroke[]>();
  for (const stroke of strokes) {
    const effect = effectOf(stroke.material);
    if (effect === undefined || !screenEffects.includes(effect)) continue;
    const list = groups.get(effect);
    if (list) list.push(stroke);
    else groups.set(effect, [stroke]);
  }
  return [...groups].map(([effect, list]) => ({ effect, mode: screenEffects.indexOf(effect), strokes: list }));
}

/** The long side of a coverage canvas is at most this many px. */
export const coverageMaxPx = 1024;

/** A coverage canvas's size for a world of width by height px. */
export function coverageSize(width: number, height: number): { width: number; height: number } {
  // a size that is no finite number counts as none
  const w = Number.isFinite(width) && width > 0 ? width : 0;
  const h = Number.isFinite(height) && height > 0 ? height : 0;
  const a = Math.min(1, coverageMaxPx / Math.max(w, h, 1));
  return { width: Math.max(16, Math.ceil(w * a)), height: Math.max(16, Math.ceil(h * a)) };
}

/** The unit direction from the first to the last point of a stroke; (1, 0) when they coincide. */
export function effectDirection(stroke: Stroke | undefined): [number, number] {
  const first = stroke?.points[0];
  const last = stroke?.points[stroke.points.length - 1];
  if (!first || !last) return [1, 0];
  const dx = last.x - first.x;
  const dy = last.y - first.y;
  const length = Math.hypot(dx, dy);
  return length > 0 && Number.isFinite(length) ? [dx / length, dy / length] : [1, 0];
}

/** A stroke's points from `start` up to `end` as ellipses in unit coordinates of a world of width by height px. */
export function effectEllipses(stroke: Stroke, width: number, height: number, start = 0, end = stroke.points.length): StampEllipse[] {
  const size = strokeSize(stroke);
  return stroke.points.slice(start, end).map((p) => {
    const r = effectRadius(p) * size;
    return { x: p.x / width, y: p.y / height, rx: r / width, ry: r / height };
  });
}

/** What a coverage canvas has stamped of each stroke. */
export interface Stamped {
  readonly id: number;
  readonly points: number;
}

/** Whether a coverage canvas can keep what it stamped: the same strokes, in place, none shorter. */
export function keepsCoverage(stamped: readonly Stamped[], strokes: readonly Stroke[]): boolean {
  if (stamped.length > strokes.length) return false;
  return stamped.every((s, i) => strokes[i]!.id === s.id && s.points <= strokes[i]!.points.length);
}

import type { SceneShape, ScenePoint } from '../model/Scene';
import { sceneShapes } from './sceneShapes';

/** One piece of an outline: a straight line or a quadratic curve to an end point. */
export type OutlineSegment = readonly ['l', ScenePoint] | readonly ['q', ScenePoint, ScenePoint];

/** The kit for authoring scenes on a W by H design canvas (one scene unit is H / 100 px). */
export function sceneKit(W: number, H: number) {
  const u = (px: number) => px / (H / 100);
  const pt = (x: number, y: number): ScenePoint => [u(x), u(y)];

  /** The point list of a `path` from a start and segments, in scene units. */
  const outline = (start: ScenePoint, segments: readonly OutlineSegment[]): ScenePoint[] => {
    const points: ScenePoint[] = [start];
    let p0 = start;
    for (const segment of segments) {
      if (segment[0] === 'l') {
        const end = segment[1];
        points.push([p0[0] + (end[0] - p0[0]) / 3, p0[1] + (end[1] - p0[1]) / 3], [p0[0] + ((end[0] - p0[0]) * 2) / 3, p0[1] + ((end[1] - p0[1]) * 2) / 3], end);
        p0 = end;
      } else {
        const [, q, end] = segment;
        points.push([p0[0] + (2 / 3) * (q[0] - p0[0]), p0[1] + (2 / 3) * (q[1] - p0[1])], [end[0] + (2 / 3) * (q[0] - end[0]), end[1] + (2 / 3) * (q[1] - end[1])], end);
        p0 = end;
      }
    }
    return points;
  };

  /** steps + 1 points along the quadratic curve a, b, c. */
  const bend = (a: ScenePoint, b: ScenePoint, c: ScenePoint, steps = 8): ScenePoint[] =>
    Array.from({ length: steps + 1 }, (_, i) => {
      const t = i / steps;
      const s = 1 - t;
      return [s * s * a[0] + 2 * s * t * b[0] + t * t * c[0], s * s * a[1] + 2 * s * t * b[1] + t * t * c[1]];
    });

  /** A rounded rectangle as a `path`. */
  const rrect = (x: number, y: number, w: number, h: number, radius: number, colour: string, alpha?: number) => {
    const r = Math.min(radius, w / 2, h / 2);
    const points = outline(
      [x + r, y],
      [
        ['l', [x + w - r, y]],
        ['q', [x + w, y], [x + w, y + r]],
        ['l', [x + w, y + h - r]],
        ['q', [x + w, y + h], [x + w - r, y + h]],
        ['l', [x + r, y + h]],
        ['q', [x, y + h], [x, y + h - r]],
        ['l', [x, y + r]],
        ['q', [x, y], [x + r, y]],
      ],
    );
    return sceneShapes.path(points, colour, alpha);
  };

  /** The shapes moved left by u(x). */
  const around = (shapes: readonly SceneShape[], x: number): SceneShape[] => {
    const dx = u(x);
    return shapes.map((shape) => ('pts' in shape ? { ...shape, pts: shape.pts.map(([px, py]) => [px - dx, py] as const) } : { ...shape, x: shape.x - dx }));
  };

  return { W, H, u, pt, outline, bend, rrect, around };
}

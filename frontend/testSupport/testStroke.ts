import type { MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';

/** A point list along a straight line, `stepPx` apart and `stepMs` apart in time. */
export function straightPoints(count: number, stepPx = 10, stepMs = 20, from = { x: 100, y: 100 }): StrokePoint[] {
  return Array.from({ length: count }, (_, i) => ({
    x: from.x + i * stepPx,
    y: from.y,
    time: i * stepMs,
    pressure: 0.5,
    speed: 0.5,
    distance: i * stepPx,
  }));
}

/** A painted stroke record for tests. */
export function testStroke(material: MaterialId, points: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material, author: 'local', serial: 1, recipe: 1, seed: 7, startedAt: 0, points, ...extra };
}

/** Points at the given x positions on the line y, each `stepMs` after the last, distance measured along them. */
export function pointsAt(xs: readonly number[], y = 0, stepMs = 1, pressure = 0.5): StrokePoint[] {
  let distance = 0;
  return xs.map((x, i) => {
    if (i > 0) distance += Math.abs(x - xs[i - 1]!);
    return { x, y, time: i * stepMs, pressure, speed: 0, distance };
  });
}

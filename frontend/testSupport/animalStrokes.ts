import type { Stroke, StrokePoint } from '../model/Stroke';

/** Stroke points through `at`, 16 ms apart. */
export function points(count: number, at: (i: number) => { x: number; y: number }, speed = 0.4): StrokePoint[] {
  let distance = 0;
  return Array.from({ length: count }, (_, i) => {
    const p = at(i);
    if (i > 0) {
      const q = at(i - 1);
      distance += Math.hypot(p.x - q.x, p.y - q.y);
    }
    return { ...p, time: i * 16, pressure: 0.5, speed, distance };
  });
}

/** A straight stroke from (100, 200) to the right, `step` px between points. */
export const straight = (count: number, step = 6, speed = 0.4) => points(count, (i) => ({ x: 100 + i * step, y: 200 }), speed);
/** A stroke of `material` through the points, seed 99, started at 1000 ms. */
export function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}


import type { Environment } from '../creations/contract/CreationView';
import type { Stroke, StrokePoint } from '../model/Stroke';

/** Points 16 ms apart along `at`, with distances measured along the way. */
export function points(count: number, at: (i: number) => { x: number; y: number }, speed = 0.4, pressure = 0.5): StrokePoint[] {
  let distance = 0;
  return Array.from({ length: count }, (_, i) => {
    const p = at(i);
    if (i > 0) {
      const q = at(i - 1);
      distance += Math.hypot(p.x - q.x, p.y - q.y);
    }
    return { ...p, time: i * 16, pressure, speed, distance };
  });
}

export const line = (count: number, speed = 0.4, pressure = 0.5) => points(count, (i) => ({ x: 100 + i * 5, y: 300 }), speed, pressure);
export const curve = (count: number, speed = 0.4) => points(count, (i) => ({ x: 100 + i * 4, y: 300 + 30 * Math.sin(i / 8) }), speed);
export const tap = (): StrokePoint[] => [{ x: 200, y: 300, time: 0, pressure: 0.5, speed: 0, distance: 0 }];

export function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}

/** An environment with moisture and wind everywhere as given, or as functions of x. */
export function surroundings(moisture: number | ((x: number) => number), wind: { x: number; y: number } = { x: 0, y: 0 }): Environment {
  return {
    moisture: (x) => (typeof moisture === 'number' ? moisture : moisture(x)),
    wind: () => wind,
  };
}

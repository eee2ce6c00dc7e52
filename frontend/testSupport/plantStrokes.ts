import type { Environment } from '../creations/contract/CreationView';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { strokePoints, testStroke } from './testStrokes';

/** Points 16 ms apart along `at`, with distances measured along the way. */
export const points = strokePoints;

export const line = (count: number, speed = 0.4, pressure = 0.5) => points(count, (i) => ({ x: 100 + i * 5, y: 300 }), speed, pressure);
export const curve = (count: number, speed = 0.4) => points(count, (i) => ({ x: 100 + i * 4, y: 300 + 30 * Math.sin(i / 8) }), speed);
export const tap = (): StrokePoint[] => [{ x: 200, y: 300, time: 0, pressure: 0.5, speed: 0, distance: 0 }];

/** A stroke of `material` through the points, seed 99, started at 1000 ms. */
export function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return testStroke(material, pts, { seed: 99, ...extra });
}

/** An environment with moisture and wind everywhere as given, or as functions of x. */
export function surroundings(moisture: number | ((x: number) => number), wind: { x: number; y: number } = { x: 0, y: 0 }): Environment {
  return {
    moisture: (x) => (typeof moisture === 'number' ? moisture : moisture(x)),
    wind: () => wind,
  };
}

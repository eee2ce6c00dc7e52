import type { StrokePoint, StrokeSample } from './Stroke';

/** The sample a fraction f of the way from a to b, at the given distance and angle. */
export function interpolatePoint(a: StrokePoint, b: StrokePoint, f: number, distance: number, angle: number): StrokeSample {
  return {
    x: a.x + (b.x - a.x) * f,
    y: a.y + (b.y - a.y) * f,
    time: a.time + (b.time - a.time) * f,
    pressure: a.pressure + (b.pressure - a.pressure) * f,
    speed: a.speed + (b.speed - a.speed) * f,
    distance,
    angle,
  };
}

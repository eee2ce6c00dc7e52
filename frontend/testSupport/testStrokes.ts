import type { Stroke, StrokePoint } from '../model/Stroke';

/** Points 16 ms apart through `at(i)`, with their distances along the path. */
export function strokePoints(count: number, at: (i: number) => { x: number; y: number }, speed = 0.4, pressure = 0.5): StrokePoint[] {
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

/** A stroke of a material started at 1000 ms. */
export function testStroke(material: string, points: readonly StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 4242, startedAt: 1000, points, ...extra };
}

/** A line, a curve and a tap: the shapes every family is tried on. */
export const testShapes = {
  line: strokePoints(40, (i) => ({ x: 100 + i * 6, y: 300 })),
  curve: strokePoints(50, (i) => ({ x: 100 + i * 5, y: 300 + 40 * Math.sin(i / 7) })),
  tap: strokePoints(1, () => ({ x: 200, y: 300 })),
};

/** 20,000 points back and forth: a stroke that must stay within every cap. */
export const longTestPoints = strokePoints(20000, (i) => ({ x: 100 + (i % 2000) * 0.6, y: 300 + Math.floor(i / 2000) * 5 }), 0.3);

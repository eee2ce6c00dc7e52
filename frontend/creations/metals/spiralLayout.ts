import { resampleStroke } from '../../model/resampleStroke';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxHelixPoints = 3000;

export interface HelixPoint {
  readonly x: number;
  readonly y: number;
  readonly front: boolean;
  readonly width: number;
  readonly bornAt: number;
}

export interface SpiralLayout {
  readonly points: readonly HelixPoint[];
}

export function spiralLayout(stroke: MetalStroke): SpiralLayout {
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) {
    // Four turns rising 28 px above the tap, seen slightly from the side.
    const points = Array.from({ length: 91 }, (_, j) => {
      const angle = (j / 90) * 4 * 2 * Math.PI;
      return { x: first.x + Math.sin(angle) * 8, y: first.y - (j / 90) * 28 + Math.cos(angle) * 1.6, front: Math.cos(angle) > 0, width: 2.2, bornAt: first.time + 40 + 12 * j };
    });
    return { points };
  }
  const samples = resampleStroke(stroke, () => 1).slice(0, maxHelixPoints);
  let angle = 0;
  const points = samples.map((s, i) => {
    if (i > 0) angle += (2 * Math.PI) / (9 + 9 * s.speed);
    const radius = 5 + 4 * s.pressure;
    const dx = Math.cos(s.angle);
    const dy = Math.sin(s.angle);
    const across = Math.sin(angle) * radius;
    const along = Math.cos(angle) * radius * 0.5;
    return { x: s.x - dy * across + dx * along, y: s.y + dx * across + dy * along, front: Math.cos(angle) > 0, width: 1.8 + 0.9 * s.pressure, bornAt: s.time + 40 };
  });
  return { points };
}

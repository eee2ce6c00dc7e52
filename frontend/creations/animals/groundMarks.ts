import type { Graphics } from 'pixi.js';
import type { StrokePoint } from '../../model/Stroke';

/** Dots of radius r at the first `count` points, one at least every `gap` px along the stroke. */
export function dotsAlong(g: Graphics, points: readonly StrokePoint[], count: number, gap: number, r: number, colour: number, alpha: number): void {
  let lastAt = -Infinity;
  let any = false;
  for (let i = 0; i < count; i += 1) {
    const p = points[i]!;
    if (p.distance - lastAt < gap) continue;
    lastAt = p.distance;
    g.circle(p.x, p.y, r);
    any = true;
  }
  if (any) g.fill({ color: colour, alpha });
}

/** The middle revealed point, where pools read their wetness. */
export function middleRevealed(points: readonly StrokePoint[], count: number): StrokePoint {
  return points[Math.max(0, Math.floor((count - 1) / 2))]!;
}

import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';

/** A point shows this long after the pen reached it, ms. */
export const revealLagMs = 25;

/**
 * Strokes the part of the stroke's own path revealed `elapsed` stroke ms in,
 * as a Catmull-Rom curve through the revealed points.
 */
export function drawRevealedPath(graphics: Graphics, stroke: Stroke, elapsed: number, colour: number, width: number, alpha: number): void {
  const points = stroke.points;
  let shown = points.findIndex((p) => p.time + revealLagMs > elapsed);
  if (shown === -1) shown = points.length;
  if (shown === 0) return;
  const at = (i: number) => points[Math.min(shown - 1, Math.max(0, i))]!;
  graphics.moveTo(at(0).x, at(0).y);
  for (let k = 1; k < shown; k += 1) {
    const p0 = at(k - 2);
    const p1 = at(k - 1);
    const p2 = at(k);
    const p3 = at(k + 1);
    graphics.bezierCurveTo(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  graphics.stroke({ color: colour, width, alpha, cap: 'round' });
}

import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { strokeSize } from '../../model/strokeSize';
import type { CreationView } from '../contract/CreationView';

/** Disc radius at pressure 0, px, and what full pressure adds. */
const baseRadiusPx = 2;
const pressureRadiusPx = 10;

/**
 * The colour brush's stroke: a plain white line that the canvas's surface
 * filter paints in the stroke's colour. Redrawn only when points are added.
 */
export class ColourView implements CreationView {
  readonly container = new Graphics();
  /** The widest disc's radius: the picture depends on the points alone. */
  readonly reach: number;
  private drawnCount = 0;

  constructor(private readonly stroke: Stroke) {
    this.reach = (baseRadiusPx + pressureRadiusPx) * strokeSize(stroke);
  }

  update(): void {
    const points = this.stroke.points;
    if (points.length === this.drawnCount) return;
    const g = this.container;
    // Points are only ever added, so only the new ones are drawn (all again if the list shrank).
    let from = this.drawnCount;
    if (points.length < from) {
      g.clear();
      from = 0;
    }
    this.drawnCount = points.length;
    const size = strokeSize(this.stroke);
    const radius = (pressure: number) => (baseRadiusPx + pressureRadiusPx * pressure) * size;
    for (let i = from; i < points.length; i += 1) {
      const point = points[i]!;
      const before = points[i - 1];
      if (before) {
        g.moveTo(before.x, before.y)
          .lineTo(point.x, point.y)
          .stroke({ width: radius(point.pressure) + radius(before.pressure), color: 0xffffff, cap: 'round', join: 'round' });
      }
      g.circle(point.x, point.y, radius(point.pressure)).fill(0xffffff);
    }
  }

  /** Nothing moves: the line changes only when points are added. */
  resting(): boolean {
    return true;
  }

  destroy(): void {
    this.container.destroy();
  }
}

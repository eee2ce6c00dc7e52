import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const rainTapPx = 12;
export const rainTapDrops = 7;

export interface RainDrop {
  /** Where it lands, world px. */
  readonly x: number;
  readonly y: number;
  /** Height it falls from, px; streak width px; fall period ms; phase 0 to 1. */
  readonly fall: number;
  readonly width: number;
  readonly cycle: number;
  readonly phase: number;
  readonly bornAt: number;
}

export function rainLayout(stroke: Pick<Stroke, 'points' | 'seed'>): readonly RainDrop[] {
  const rand = seededRandom(stroke.seed);
  const drop = (x: number, y: number, p: number, time: number): RainDrop => ({
    x,
    y,
    fall: 70 + 50 * p + 45 * rand(),
    width: 0.8 + 0.7 * p,
    cycle: 650 + 500 * rand(),
    phase: rand(),
    bornAt: time + 60,
  });
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < rainTapPx) {
    return Array.from({ length: rainTapDrops }, () => {
      const dx = (rand() - 0.5) * 30;
      const dy = rand() * 4;
      return drop(first.x + dx, first.y + dy, first.pressure, first.time);
    });
  }
  return resampleStroke(stroke, (s) => 8 + 14 * s.speed).map((s) => drop(s.x, s.y, s.pressure, s.time));
}

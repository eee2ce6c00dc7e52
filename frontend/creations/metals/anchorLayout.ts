import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { MetalStroke } from './metalScheme';

export const maxAnchors = 60;

export interface Anchor {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly weight: number;
  readonly tilt: number;
  readonly rock: number;
  readonly ropeSide: number;
  /** in sizes */
  readonly ropeLength: number;
  readonly phase: number;
  /** 0 or 1: which of the two iron blues */
  readonly tone: number;
  readonly bornAt: number;
}

export interface AnchorLayout {
  readonly items: readonly Anchor[];
}

const anchorSize = (p: number, v: number) => 8 + 6.5 * clamp(p) + 5.5 * (1 - clamp(v));

export function anchorLayout(stroke: MetalStroke): AnchorLayout {
  const random = seededRandom(stroke.seed);
  const items: Anchor[] = [];
  for (const s of resampleStroke(stroke, (q) => {
    const size = anchorSize(q.pressure, q.speed);
    return 2.9 * size + 3 + clamp(q.speed) ** 2 * 2 * size;
  })) {
    if (items.length >= maxAnchors) break;
    const size = anchorSize(s.pressure, s.speed);
    items.push({
      x: s.x,
      y: s.y,
      size,
      weight: clamp((size - 8) / 12),
      tilt: (random() - 0.5) * 0.1,
      rock: 0.2 + 0.12 * random(),
      ropeSide: random() < 0.5 ? -1 : 1,
      ropeLength: 3.1 + 0.9 * random(),
      phase: 2 * Math.PI * random(),
      tone: random() < 0.5 ? 0 : 1,
      bornAt: s.time,
    });
  }
  return { items };
}

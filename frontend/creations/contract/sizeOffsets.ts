import type { Stroke, StrokePoint } from '../../model/Stroke';
import { strokeSize } from '../../model/strokeSize';

/** A size copy's offset in world px: across the stroke (its normal) and along it. */
export interface CopyOffset {
  readonly across: number;
  readonly along: number;
}

/** Copies lie at most this far apart, world px. */
const laneSpacingPx = 12;
/** A stroke that ends closer than this to its start is a tap, world px. */
const tapLengthPx = 2;

/** The offsets of a stroke's size copies, the centre first. */
export function sizeOffsets(stroke: Stroke): CopyOffset[] {
  const reach = Math.max(0, strokeSize(stroke) - 1) * laneSpacingPx;
  const offsets: CopyOffset[] = [{ across: 0, along: 0 }];
  if (reach === 0) return offsets;
  const rings = Math.ceil(reach / laneSpacingPx);
  const spacing = reach / rings;
  const last = stroke.points.at(-1);
  if ((last?.distance ?? 0) < tapLengthPx) {
    for (let a = -rings; a <= rings; a += 1) {
      for (let b = -rings; b <= rings; b += 1) {
        if ((a === 0 && b === 0) || a * a + b * b > rings * rings) continue;
        offsets.push({ across: a * spacing, along: b * spacing });
      }
    }
    return offsets;
  }
  for (let k = 1; k <= rings; k += 1) {
    offsets.push({ across: -k * spacing, along: 0 }, { across: k * spacing, along: 0 });
  }
  return offsets;
}

/** New point records shifted by the offset along each point's local direction. */
export function offsetPoints(stroke: Stroke, offset: CopyOffset): StrokePoint[] {
  const points = stroke.points;
  let dx = 1;
  let dy = 0;
  return points.map((point, i) => {
    const before = points[Math.max(0, i - 1)] ?? point;
    const after = points[Math.min(points.length - 1, i + 1)] ?? point;
    const vx = after.x - before.x;
    const vy = after.y - before.y;
    const length = Math.hypot(vx, vy);
    if (length > 0) {
      dx = vx / length;
      dy = vy / length;
    }
    return {
      ...point,
      x: point.x - dy * offset.across + dx * offset.along,
      y: point.y + dx * offset.across + dy * offset.along,
    };
  });
}

import type { Stroke } from './Stroke';
import { eraseDabFactor, type PaintPoint, type Surface } from './Surface';

/** A stroke whose whole surface is erased. */
export function isErased(stroke: Pick<Stroke, 'finish' | 'surface'>): boolean {
  return stroke.finish === 'erase' || stroke.surface?.erasure?.base === 'erase';
}

function inside(u: number, v: number, x: number, y: number, rx: number, ry: number): boolean {
  return ((u - x) / rx) ** 2 + ((v - y) / ry) ** 2 <= eraseDabFactor * eraseDabFactor;
}

// The band swept between two consecutive dabs of one record.
function inBand(u: number, v: number, j: PaintPoint, k: PaintPoint): boolean {
  const sx = Math.max(j.rx, k.rx);
  const sy = Math.max(j.ry, k.ry);
  const dx = (k.x - j.x) / sx;
  const dy = (k.y - j.y) / sy;
  const d = dx * dx + dy * dy;
  if (d === 0) return false;
  const f = Math.min(1, Math.max(0, (((u - j.x) / sx) * dx + ((v - j.y) / sy) * dy) / d));
  return inside(u, v, j.x + (k.x - j.x) * f, j.y + (k.y - j.y) * f, j.rx + (k.rx - j.rx) * f, j.ry + (k.ry - j.ry) * f);
}

/** Whether (u, v), in fractions of the target's bounds, lies in an erased region. */
export function isErasedAt(surface: Surface, u: number, v: number): boolean {
  const erasure = surface.erasure;
  if (!erasure) return false;
  if (erasure.base === 'erase') return true;
  for (const record of erasure.paint ?? []) {
    const dabs = record.points;
    for (let i = 0; i < dabs.length; i++) {
      const k = dabs[i]!;
      if (inside(u, v, k.x, k.y, k.rx, k.ry)) return true;
      if (i > 0 && inBand(u, v, dabs[i - 1]!, k)) return true;
    }
  }
  return false;
}

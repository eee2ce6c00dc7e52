import type { FinishId } from './finishIds';
import { finishLayer } from './finishLayer';
import { eraseDabFactor, type PaintPoint, type Surface, type SurfaceLayer } from './Surface';

const corners = [
  [0, 0],
  [1, 0],
  [0, 1],
  [1, 1],
] as const;

function coversUnitSquare(dab: PaintPoint): boolean {
  const limit = eraseDabFactor * eraseDabFactor;
  return corners.every(([cx, cy]) => ((cx - dab.x) / dab.rx) ** 2 + ((cy - dab.y) / dab.ry) ** 2 <= limit);
}

function sameDabs(a: readonly PaintPoint[], b: readonly PaintPoint[]): boolean {
  if (a.length !== b.length) return false;
  return a.every((p, i) => {
    const q = b[i]!;
    return p.x === q.x && p.y === q.y && p.rx === q.rx && p.ry === q.ry;
  });
}

/**
 * The surface after painting `finish`: over the whole target without
 * `points`, else as one more record of dabs. Gives back the very same
 * surface when nothing changes, and never changes `surface` in place.
 */
export function withFinish(surface: Surface, finish: FinishId, points?: readonly PaintPoint[]): Surface {
  const name = finishLayer(finish);
  const layer = surface[name];
  if (points === undefined) {
    if (layer?.base === finish && !layer.paint?.length) return surface;
    return { ...surface, [name]: { base: finish } };
  }
  if (points.length === 0) return surface;
  if (finish === 'erase' && points.some(coversUnitSquare)) {
    if (surface.erasure?.base === 'erase') return surface;
    return { ...surface, erasure: { base: 'erase' } };
  }
  const paint = layer?.paint ?? [];
  if (layer?.base === finish && paint.every((r) => r.finish === finish)) return surface;
  const last = paint[paint.length - 1];
  if (last && last.finish === finish && sameDabs(last.points, points)) return surface;
  const next: SurfaceLayer = {
    ...(layer?.base !== undefined ? { base: layer.base } : {}),
    paint: [...paint, { finish, points }],
  };
  return { ...surface, [name]: next };
}

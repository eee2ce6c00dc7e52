import { isFinish, surfaceLayers, type FinishId } from './finishIds';
import { finishLayer } from './finishLayer';
import { isRecord } from './isRecord';
import { maxPaintPoints, maxPaintRecords, type PaintPoint, type PaintRecord, type Surface, type SurfaceLayer } from './Surface';

// A finite number within [-limit, limit]; the comparison refuses NaN.
const within = (v: unknown, limit: number): v is number => typeof v === 'number' && v >= -limit && v <= limit;

/** A cleaned list of 1 to 20000 dabs, or undefined when any dab is bad. */
export function readPaintPoints(value: unknown): PaintPoint[] | undefined {
  if (!Array.isArray(value) || value.length < 1 || value.length > maxPaintPoints) return undefined;
  const out: PaintPoint[] = [];
  for (let i = 0; i < value.length; i++) {
    const p: unknown = value[i];
    if (!isRecord(p)) return undefined;
    const x = p.x;
    const y = p.y;
    const rx = p.rx;
    const ry = p.ry;
    if (!within(x, 1024) || !within(y, 1024) || !within(rx, 1024) || !within(ry, 1024) || rx <= 0 || ry <= 0) return undefined;
    out.push({ x, y, rx, ry });
  }
  return out;
}

/** A cleaned surface, or undefined when any layer is malformed. Unknown keys are ignored. */
export function readSurface(value: unknown): Surface | undefined {
  if (!isRecord(value)) return undefined;
  const out: { -readonly [K in keyof Surface]: SurfaceLayer } = {};
  for (const name of surfaceLayers) {
    const layer = value[name];
    if (layer === undefined) continue;
    if (!isRecord(layer)) return undefined;
    const cleaned: { base?: FinishId; paint?: PaintRecord[] } = {};
    if (layer.base !== undefined) {
      if (!isFinish(layer.base) || finishLayer(layer.base) !== name) return undefined;
      cleaned.base = layer.base;
    }
    if (layer.paint !== undefined) {
      if (!Array.isArray(layer.paint) || layer.paint.length > maxPaintRecords) return undefined;
      const paint: PaintRecord[] = [];
      for (const record of layer.paint) {
        if (!isRecord(record) || !isFinish(record.finish) || finishLayer(record.finish) !== name) return undefined;
        const points = readPaintPoints(record.points);
        if (!points) return undefined;
        paint.push({ finish: record.finish, points });
      }
      if (paint.length > 0) cleaned.paint = paint;
    }
    if (cleaned.base !== undefined || cleaned.paint) out[name] = cleaned;
  }
  return out;
}

import type { MaterialId } from '../model/materialIds';
import { resampleStroke } from '../model/resampleStroke';
import type { Stroke, StrokeSample } from '../model/Stroke';
import { strokeSize } from '../model/strokeSize';
import { emptyFieldGrid, fieldCellPx, forCellsNear, sampleField, type FieldGrid } from '../scenery/FieldGrid';
import type { FieldSource } from '../scenery/moistureField';
import type { WindVector } from '../creations/contract/CreationView';

/** The wind materials and how far they push. */
export const windSources: ReadonlyMap<MaterialId, FieldSource> = new Map<MaterialId, FieldSource>([
  ['breeze', { strength: 0.4, reachPx: 125 }],
  ['gust', { strength: 0.7, reachPx: 150 }],
  ['gale', { strength: 1, reachPx: 190 }],
  ['whirlwind', { strength: 0.8, reachPx: 140 }],
  ['twister', { strength: 1, reachPx: 190 }],
]);

/** The wind vector's components over the world. */
export interface WindField {
  readonly x: FieldGrid;
  readonly y: FieldGrid;
}

/** No cell's summed wind is longer than this. */
const maxWind = 3;
/** Swirls are shortened inside this radius, world px, so the centre stays calm. */
const swirlCorePx = 12;

function windSamples(stroke: Stroke): StrokeSample[] {
  if (stroke.material === 'twister') {
    const last = stroke.points.at(-1);
    return last ? [{ ...last, angle: 0 }] : [];
  }
  const spacingPx = stroke.material === 'whirlwind' ? 90 : 16;
  return resampleStroke(stroke, () => spacingPx);
}

export function windField(strokes: readonly Stroke[], width: number, height: number): WindField {
  const x = emptyFieldGrid(width, height);
  const y = emptyFieldGrid(width, height);
  const cells = x.values.length;
  for (const stroke of strokes) {
    const source = windSources.get(stroke.material);
    if (!source || stroke.points.length === 0) continue;
    const swirl = stroke.material === 'whirlwind' || stroke.material === 'twister';
    const turn = stroke.seed % 2 === 1 ? 1 : -1;
    const reach = source.reachPx * strokeSize(stroke);
    const radius = Math.ceil(reach / fieldCellPx);
    const reach2 = reach * reach;
    // This stroke's strongest sample per cell, so dense samples do not pile up.
    const influence = new Float32Array(cells);
    const vx = new Float32Array(cells);
    const vy = new Float32Array(cells);
    for (const sample of windSamples(stroke)) {
      const cos = Math.cos(sample.angle);
      const sin = Math.sin(sample.angle);
      const push = source.strength * (0.6 + 0.4 * sample.pressure) * (0.8 + 0.2 * sample.speed);
      forCellsNear(x, sample.x, sample.y, radius, (index, cx, cy) => {
        const dx = cx - sample.x;
        const dy = cy - sample.y;
        const d2 = dx * dx + dy * dy;
        if (d2 >= reach2) return;
        const d = Math.sqrt(d2);
        const f = push * (1 - d / reach) ** 2;
        if (f <= (influence[index] ?? 0)) return;
        influence[index] = f;
        if (swirl) {
          const k = (f * turn) / Math.max(swirlCorePx, d);
          vx[index] = -dy * k;
          vy[index] = dx * k;
        } else {
          vx[index] = f * cos;
          vy[index] = f * sin;
        }
      });
    }
    for (let i = 0; i < cells; i += 1) {
      x.values[i] = (x.values[i] ?? 0) + (vx[i] ?? 0);
      y.values[i] = (y.values[i] ?? 0) + (vy[i] ?? 0);
    }
  }
  for (let i = 0; i < cells; i += 1) {
    const length = Math.hypot(x.values[i] ?? 0, y.values[i] ?? 0);
    const scale = Math.max(1, length / maxWind);
    x.values[i] = (x.values[i] ?? 0) / scale;
    y.values[i] = (y.values[i] ?? 0) / scale;
  }
  return { x, y };
}

/** The wind at a world point and world time in seconds, with its gusting. */
export function windAt(field: WindField, x: number, y: number, time = 0): WindVector {
  const gust = 0.75 + 0.17 * Math.sin(1.6 * time - 0.012 * x - 0.008 * y) + 0.08 * Math.sin(2.7 * time - 0.007 * x);
  return { x: sampleField(field.x, x, y) * gust, y: sampleField(field.y, x, y) * gust };
}

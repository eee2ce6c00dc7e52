import type { MaterialId } from '../model/materialIds';
import { resampleStroke } from '../model/resampleStroke';
import type { Stroke } from '../model/Stroke';
import { strokeSize } from '../model/strokeSize';
import { emptyFieldGrid, fieldCellPx, forCellsNear, type FieldGrid } from './FieldGrid';

export interface FieldSource {
  /** Value at the stroke itself, 0 to 1. */
  readonly strength: number;
  /** Distance at which it has faded to 0, world px at size 1. */
  readonly reachPx: number;
}

/** The water materials and how far they wet the world. */
export const waterSources: ReadonlyMap<MaterialId, FieldSource> = new Map<MaterialId, FieldSource>([
  ['river', { strength: 1, reachPx: 120 }],
  ['rain', { strength: 0.85, reachPx: 100 }],
  ['stream', { strength: 0.9, reachPx: 100 }],
  ['pond', { strength: 0.8, reachPx: 90 }],
  ['lake', { strength: 0.85, reachPx: 110 }],
  ['ocean', { strength: 0.8, reachPx: 120 }],
  ['waterfall', { strength: 0.9, reachPx: 100 }],
  ['spring', { strength: 0.8, reachPx: 80 }],
  ['mist', { strength: 0.35, reachPx: 70 }],
  ['waves', { strength: 0.8, reachPx: 110 }],
  ['ripples', { strength: 0.5, reachPx: 60 }],
]);

export function isWaterMaterial(material: string): boolean {
  return waterSources.has(material as MaterialId);
}

/** Water strokes are sampled this often along their path, world px. */
const sampleSpacingPx = 10;

/** How wet each cell is: the strongest water stroke near it (strokes do not add). */
export function moistureField(strokes: readonly Stroke[], width: number, height: number): FieldGrid {
  const grid = emptyFieldGrid(width, height);
  const values = grid.values;
  for (const stroke of strokes) {
    const source = waterSources.get(stroke.material);
    if (!source) continue;
    const reach = source.reachPx * strokeSize(stroke);
    if (!(reach > 0)) continue;
    const radius = Math.ceil(reach / fieldCellPx);
    const reach2 = reach * reach;
    const samples = stroke.points.length > 1 ? resampleStroke(stroke, () => sampleSpacingPx) : stroke.points;
    for (const sample of samples) {
      forCellsNear(grid, sample.x, sample.y, radius, (index, cx, cy) => {
        const dx = cx - sample.x;
        const dy = cy - sample.y;
        const d2 = dx * dx + dy * dy;
        if (d2 >= reach2) return;
        const d = Math.sqrt(d2);
        const candidate = source.strength * (1 - d / reach) ** 2;
        if (candidate > (values[index] ?? 0)) values[index] = candidate;
      });
    }
  }
  return grid;
}

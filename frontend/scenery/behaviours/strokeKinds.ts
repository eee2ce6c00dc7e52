import { isFireMaterial } from '../../model/fireMaterials';
import type { Stroke } from '../../model/Stroke';
import { isWindMaterial } from '../../model/windMaterials';
import { isWaterMaterial } from '../moistureField';

export const isFire = (s: Stroke): boolean => isFireMaterial(s.material);
export const isWater = (s: Stroke): boolean => isWaterMaterial(s.material);
export const isWind = (s: Stroke): boolean => isWindMaterial(s.material);
/** "vine" and "flowers". */
export const isBloomPlant = (s: Stroke): boolean => s.material === 'vine' || s.material === 'flowers';
/** "vine", "flowers", "roots" and "branch". */
export const isGrowingPlant = (s: Stroke): boolean => isBloomPlant(s) || s.material === 'roots' || s.material === 'branch';

/** The newest `n` strokes, oldest first. */
export function newest(strokes: readonly Stroke[], n: number): readonly Stroke[] {
  return strokes.length <= n ? strokes : strokes.slice(-n);
}

export function countOf(strokes: readonly Stroke[], test: (s: Stroke) => boolean): number {
  let n = 0;
  for (const s of strokes) if (test(s)) n += 1;
  return n;
}

import type { Stroke } from '../../model/Stroke';
import { isBloomPlant, isFire, isWater } from './strokeKinds';

/** The colour a stroke's reflection or wisps take by its kind. */
export function kindColour(stroke: Stroke): number {
  if (isFire(stroke)) return 0xffdca0;
  if (isBloomPlant(stroke)) return 0xa8f0c8;
  if (isWater(stroke)) return 0x9fe3f5;
  return 0xe0d4ff;
}

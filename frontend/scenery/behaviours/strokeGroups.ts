import type { Stroke } from '../../model/Stroke';
import { isBloomPlant, isWater, isWind } from './strokeKinds';

/** The newest wind, water and flower strokes, each group in painting order. */
export interface StrokeGroups {
  /** Up to 8 wind strokes. */
  readonly breeze: readonly Stroke[];
  /** Up to 8 water strokes. */
  readonly water: readonly Stroke[];
  /** Up to 6 "flowers" and "vine" strokes. */
  readonly flowers: readonly Stroke[];
}

export function strokeGroups(strokes: readonly Stroke[]): StrokeGroups {
  const breeze: Stroke[] = [];
  const water: Stroke[] = [];
  const flowers: Stroke[] = [];
  for (let i = strokes.length - 1; i >= 0; i -= 1) {
    const s = strokes[i]!;
    if (isWind(s)) {
      if (breeze.length < 8) breeze.push(s);
    } else if (isWater(s)) {
      if (water.length < 8) water.push(s);
    } else if (isBloomPlant(s)) {
      if (flowers.length < 6) flowers.push(s);
    }
    if (breeze.length === 8 && water.length === 8 && flowers.length === 6) break;
  }
  return { breeze: breeze.reverse(), water: water.reverse(), flowers: flowers.reverse() };
}

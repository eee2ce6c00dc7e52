import type { FinishId } from '../model/finishIds';
import { finishLook } from './finishLook';

/** The 24-bit swatch colour of a finish's look, used for the brush tip. */
export function finishLookColour(finish: FinishId): number {
  return finishLook(finish).colour;
}

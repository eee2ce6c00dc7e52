import { finishColour, isColourFinish, type FinishId } from '../model/finishIds';

/** A warm neutral for finishes whose looks are not built yet. */
const plainLookColour = 0xe8d9a8;

/** The 24-bit colour of a finish's look, used for the brush tip. */
export function finishLookColour(finish: FinishId): number {
  return isColourFinish(finish) ? Number.parseInt(finishColour(finish).slice(1), 16) : plainLookColour;
}

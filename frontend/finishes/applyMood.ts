import type { ColorMatrixFilter } from 'pixi.js';
import type { MoodId } from '../model/moodIds';
import { moodMatrix } from './moodMatrix';

/** Sets the grade filter's matrix for a mood; "natural", none or an unknown mood leaves the identity. */
export function applyMood(filter: ColorMatrixFilter, mood: MoodId | undefined): void {
  filter.matrix = moodMatrix(mood) as ColorMatrixFilter['matrix'];
}

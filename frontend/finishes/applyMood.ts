import type { ColorMatrixFilter } from 'pixi.js';
import type { MoodId } from '../model/moodIds';

/** Sets the grade filter's matrix for a mood; every mood shows ungraded until the grades are built. */
export function applyMood(filter: ColorMatrixFilter, _mood: MoodId | undefined): void {
  filter.reset();
}

import type { Container, Filter } from 'pixi.js';
import type { Stroke } from '../model/Stroke';

/** The screen effects painted by effect strokes, as filters over the whole picture. */
export interface PaintedEffects {
  /** The filters for this frame from the unerased strokes, oldest first; time s (3 under reduced motion). */
  sync(strokes: readonly Stroke[], width: number, height: number, time: number): Filter[];
  destroy(): void;
}

/** The painted effects of a world; none are drawn until the effects are built. */
export function createPaintedEffects(_world: Container): PaintedEffects {
  return { sync: () => [], destroy: () => undefined };
}
